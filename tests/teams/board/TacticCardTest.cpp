#include "teams/board/TacticCard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cards/renderer/CustomizedCardUtils.h"
#include "motion/aligner/Aligner.h"
#include "motion/math/MathUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/AppPaths.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

// A picture of one colour; its size tells which file a renderer shows.
void WritePicture(const std::string& path, int width, int height) {
    fs::create_directories(fs::path(path).parent_path());
    std::vector<Color32> pixels(static_cast<size_t>(width * height), Color32{200, 40, 40, 255});
    const std::vector<uint8_t> png =
        ImageCodec::EncodePNG(*Texture::FromPixels32(width, height, pixels));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

CustomizedCard Card(int64_t id) {
    CustomizedCard card;
    card.id = id;
    return card;
}

// A holder as the boards build it: a 2 x 3 frame, the pictures fitted into it, a plus marker.
class TacticCardTest : public ::testing::Test {
  protected:
    TacticCardTest() {
        previousData = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(data.Path());
        Engine::ActivationScope scope(engine);
        SceneObject& root = scene.CreateObject("Holder");
        holder = &root.AddComponent<TacticCard>();
        SceneObject& frame = scene.CreateObject("Frame", &root.GetTransform());
        auto& frameRenderer = frame.AddComponent<SpriteRenderer>();
        frameRenderer.sprite = Sprite::Create(Texture::Create(1, 1), {0.5f, 0.5f}, 1);
        frameRenderer.color = Color{1, 1, 1, 0};
        frame.GetTransform().localScale = {2, 3, 1};
        SceneObject& content = scene.CreateObject("Content", &root.GetTransform());
        auto& aligner = content.AddComponent<Aligner>();
        aligner.reference = frame;
        aligner.alignLeft = aligner.alignRight = aligner.alignTop = aligner.alignBottom = true;
        holder->imageContentAligner = aligner;
        SceneObject& big = scene.CreateObject("Big", &content.GetTransform());
        holder->bigCardRenderer = big.AddComponent<SpriteRenderer>();
        SceneObject& small = scene.CreateObject("Small", &content.GetTransform());
        holder->smallCardRenderer = small.AddComponent<SpriteRenderer>();
        big.SetActive(false);
        plus = &scene.CreateObject("Plus", &root.GetTransform());
        holder->plusObject = *plus;
    }
    ~TacticCardTest() override { AppPaths::SetPersistentDataPath(previousData); }

    void BindAndWait(const std::optional<CustomizedCard>& card, int64_t draftTeamId) {
        holder->Bind(card, draftTeamId);
        ASSERT_TRUE(engine.RunUntil([&] { return !holder->IsLoadingPictures(); }, 200));
    }
    float ShownWidth(const WeakRef<SpriteRenderer>& renderer) {
        return renderer->sprite ? renderer->sprite->GetRect().width : 0;
    }

    test::TemporaryFolder data;
    std::string previousData;
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    Scene& scene = engine.Scenes().GetKeptScene();
    TacticCard* holder = nullptr;
    SceneObject* plus = nullptr;
};

TEST_F(TacticCardTest, ACardIsLookedUpInTheCollectionFirstThenUnderTheGivenDraftTeam) {
    WritePicture(CustomizedCardUtils::GetCustomizedCardBigPNGPath(7, 4), 50, 70);
    WritePicture(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(7, 4), 40, 70);

    BindAndWait(Card(7), -1);
    EXPECT_FALSE(holder->smallCardRenderer->sprite) << "not in the collection";
    EXPECT_TRUE(plus->ActiveSelf()) << "a card without a picture still shows its place";
    EXPECT_EQ(holder->GetCustomizedCard()->id, 7);

    BindAndWait(Card(7), 4);
    EXPECT_EQ(ShownWidth(holder->smallCardRenderer), 40);
    EXPECT_FALSE(plus->ActiveSelf());
    holder->SetBigPart1();
    ASSERT_TRUE(engine.RunUntil([&] { return !holder->IsLoadingPictures(); }, 200));
    EXPECT_EQ(ShownWidth(holder->bigCardRenderer), 50);
    holder->SetSmallPart1();

    // The collection's own picture wins over the draft team's.
    WritePicture(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(7, -1), 30, 70);
    BindAndWait(Card(7), 4);
    EXPECT_EQ(ShownWidth(holder->smallCardRenderer), 30);
}

TEST_F(TacticCardTest, ASwitchAfterABindShowsTheNewCardNeverTheOldAndFitsIt) {
    for (int64_t id : {1, 2}) {
        WritePicture(CustomizedCardUtils::GetCustomizedCardBigPNGPath(id, -1), 20 * id, 60);
        WritePicture(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(id, -1), 10 * id, 60);
    }
    BindAndWait(Card(1), -1);
    holder->SetBigPart1();
    ASSERT_TRUE(engine.RunUntil([&] { return !holder->IsLoadingPictures(); }, 200));
    EXPECT_EQ(ShownWidth(holder->bigCardRenderer), 20);
    holder->SetSmallPart1();

    // Bound while small: the big size is read when it shows, and never shows card 1 meanwhile.
    BindAndWait(Card(2), -1);
    EXPECT_EQ(ShownWidth(holder->smallCardRenderer), 20);
    EXPECT_EQ(ShownWidth(holder->bigCardRenderer), 0);
    holder->StartRoutine(holder->SetBigRoutine());
    EXPECT_TRUE(holder->ShowsBig());
    EXPECT_FALSE(holder->smallCardRenderer->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(plus->ActiveSelf()) << "no plus while the picture is on its way";
    ASSERT_TRUE(engine.RunUntil([&] { return !holder->IsLoadingPictures(); }, 200));
    engine.RunFrames(8);
    EXPECT_EQ(ShownWidth(holder->bigCardRenderer), 40);
    // 40 x 60 pixels fitted into the 2 x 3 frame: it fills the frame.
    const Vector2 size =
        MathUtils::GetSizeOfTransform(holder->imageContentAligner->GetTransform(), true, false, 0);
    EXPECT_NEAR(size.y, 3, 1e-3);
    EXPECT_NEAR(size.x, 2, 1e-3);
    EXPECT_FALSE(plus->ActiveSelf());
}

TEST_F(TacticCardTest, BindingNoneKeepsWhatIsShownButReportsNoCard) {
    BindAndWait(std::nullopt, -1);
    EXPECT_TRUE(plus->ActiveSelf()) << "a holder never bound keeps its plus";
    WritePicture(CustomizedCardUtils::GetCustomizedCardSmallPNGPath(3, -1), 10, 60);
    BindAndWait(Card(3), -1);
    BindAndWait(std::nullopt, -1);
    EXPECT_FALSE(holder->GetCustomizedCard());
    EXPECT_TRUE(holder->smallCardRenderer->sprite);
    EXPECT_FALSE(plus->ActiveSelf());
    // Card 3 has no big picture: switching to it shows the place to fill.
    BindAndWait(Card(3), -1);
    holder->SetBigPart1();
    ASSERT_TRUE(engine.RunUntil([&] { return !holder->IsLoadingPictures(); }, 200));
    EXPECT_TRUE(plus->ActiveSelf());
}

}  // namespace
}  // namespace tollavex
