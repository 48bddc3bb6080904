#include "cards/photo/PlayerPhotoPipeline.h"
#include "cards/renderer/CustomizedCardUtils.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "cards/pictures/TextureUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/media/GalleryPicker.h"
#include "platform/media/SegmentationTestKit.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

// The card as the pipeline sees it: what it was shown and how often it was cleared.
class RecordingCard : public PlayerPhotoView {
  public:
    void ShowPlayerPhoto(std::shared_ptr<Sprite> photo) override {
        shown.push_back(std::move(photo));
    }
    void ClearPlayerPhoto() override { ++clears; }

    std::vector<std::shared_ptr<Sprite>> shown;
    int clears = 0;
};

PlayerPhotoPipeline::Options InForeground(
    std::string modelPath = PersonSegmentation::DefaultModelPath()) {
    return {.draftMode = false, .modelPath = std::move(modelPath), .segmentInBackground = false};
}

class PlayerPhotoPipelineTest : public ::testing::Test {
  protected:
    // A photo already on the card, which must survive what the tests do to it.
    void GiveCurrentPhoto(PlayerPhotoPipeline& pipeline) {
        current = Texture::Create(40, 60, "current photo");
        pipeline.SetPlayerImageTexture(current);
    }

    test::TemporaryFolder folder;
    RecordingCard card;
    std::shared_ptr<Texture> current;
};

// Runs the network once.
TEST_F(PlayerPhotoPipelineTest, LargeGalleryPhotoIsCappedCutOutAndTrimmed) {
    TOLLAVEX_REQUIRE_SEGMENTATION_MODEL();
    const std::string path = folder / "big.jpg";
    test::WritePortraitJpeg(path, 4000, 3000);

    PlayerPhotoPipeline pipeline(&card, InForeground());
    GalleryPicker gallery({.configuredPath = path, .hasDisplay = false});
    LogCapture log;
    EXPECT_EQ(pipeline.OnAddGalleryImageClicked(gallery), MediaPermission::Granted);

    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    ASSERT_EQ(card.shown.size(), 1u);
    const auto& target = pipeline.GetCompositorRenderTexture();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->GetWidth(), 512);
    EXPECT_EQ(target->GetHeight(), 384);

    const auto& composite = pipeline.GetPlayerImageTexture();
    ASSERT_NE(composite, nullptr);
    ASSERT_EQ(composite->GetWidth(), 512);
    ASSERT_EQ(composite->GetHeight(), 384);
    // The background is gone: the top corners are transparent, the face is not.
    EXPECT_LT(composite->GetPixel32(3, 380).a, 25);
    EXPECT_LT(composite->GetPixel32(508, 380).a, 25);
    EXPECT_GT(composite->GetPixel32(225, 384 - 1 - 110 * 384 / 512).a, 230);

    const Sprite& sprite = *card.shown[0];
    EXPECT_EQ(sprite.GetTexture(), composite);
    const RectInt trimmed =
        TextureUtils::GetTrimmedTextureRect(*composite, CustomizedCardUtils::TRIM_MIN_ALPHA);
    EXPECT_EQ(sprite.GetRect(),
              (Rect{static_cast<float>(trimmed.x), static_cast<float>(trimmed.y),
                    static_cast<float>(trimmed.width), static_cast<float>(trimmed.height)}));
    EXPECT_LT(trimmed.width * trimmed.height, 512 * 384)
        << "the transparent border is trimmed away";
    EXPECT_EQ(sprite.GetPivot(), (Vector2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(sprite.GetPixelsPerUnit(), 100.0f);
}

TEST_F(PlayerPhotoPipelineTest, CancelledPickLeavesTheCurrentPhoto) {
    PlayerPhotoPipeline pipeline(&card, InForeground());
    GiveCurrentPhoto(pipeline);
    GalleryPicker gallery({.configuredPath = std::nullopt,
                           .hasDisplay = false,
                           .choosers = {}});  // nothing to pick with
    pipeline.OnAddGalleryImageClicked(gallery);
    pipeline.OnPicture(std::nullopt);

    EXPECT_EQ(pipeline.GetPlayerImageTexture(), current);
    EXPECT_EQ(card.clears, 0);
    EXPECT_TRUE(card.shown.empty());
}

TEST_F(PlayerPhotoPipelineTest, BrokenFileIsLoggedAndTheCurrentPhotoStays) {
    std::ofstream(folder / "broken.jpg", std::ios::binary) << "\xFF\xD8\xFF\xE0 truncated";
    PlayerPhotoPipeline pipeline(&card, InForeground());
    GiveCurrentPhoto(pipeline);
    for (const std::string& path : {folder / "broken.jpg", folder / "missing.jpg"}) {
        LogCapture log;
        pipeline.OnPicture(path);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't load player texture from " + path))
            << path;
    }
    EXPECT_EQ(pipeline.GetPlayerImageTexture(), current);
    EXPECT_EQ(card.clears, 0);
    EXPECT_TRUE(card.shown.empty());
}

TEST_F(PlayerPhotoPipelineTest, WithoutSegmentationThePhotoKeepsItsBackground) {
    const std::string path = folder / "plain.png";
    test::WritePlainPicture(path, 1024, 600);
    struct Case {
        const char* what;
        PlayerPhotoPipeline::Options options;
    };
    const Case cases[] = {
        {"model file missing", InForeground(folder / "absent.onnx")},
        {"draft editor", {.draftMode = true, .modelPath = "", .segmentInBackground = false}},
    };
    for (const Case& c : cases) {
        RecordingCard view;
        PlayerPhotoPipeline pipeline(&view, c.options);
        LogCapture log;
        pipeline.OnPicture(path);

        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not remove background. ")) << c.what;
        ASSERT_EQ(view.shown.size(), 1u) << c.what;
        EXPECT_EQ(view.clears, 1) << c.what;
        const auto& photo = pipeline.GetPlayerImageTexture();
        ASSERT_NE(photo, nullptr);
        EXPECT_EQ(photo->GetWidth(), 512);
        EXPECT_EQ(photo->GetHeight(), 300);
        EXPECT_EQ(photo->GetPixel32(10, 10), (Color32{200, 120, 40, 255}))
            << c.what << ": untouched";
        EXPECT_EQ(view.shown[0]->GetRect(), (Rect{0, 0, 512, 300}))
            << c.what << ": nothing to trim";
    }
}

TEST_F(PlayerPhotoPipelineTest, DestroyingDropsThePhotoAndTheCardPictures) {
    PlayerPhotoPipeline pipeline(&card, InForeground());
    GiveCurrentPhoto(pipeline);
    pipeline.DestroyPlayerTexture();
    EXPECT_EQ(pipeline.GetPlayerImageTexture(), nullptr);
    EXPECT_EQ(card.clears, 1);

    pipeline.DisposeSegmentation();
    pipeline.ReleaseCompositeRenderTexture();
    EXPECT_EQ(pipeline.GetSegmentation(), nullptr);
    // A photo after disposal still reaches the card, with its background.
    const std::string path = folder / "plain.png";
    test::WritePlainPicture(path, 64, 64);
    LogCapture log;
    pipeline.OnPicture(path);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not remove background. "));
    EXPECT_EQ(card.shown.size(), 1u);
}

// In the editor the network runs off the main thread; these runs fail fast (no model file),
// which is enough to follow the hand-over back to the main thread.
TEST_F(PlayerPhotoPipelineTest, BackgroundImportKeepsTheCurrentPhotoUntilTheLatestIsReady) {
    const std::string first = folder / "first.png", second = folder / "second.png";
    test::WritePlainPicture(first, 100, 50);
    test::WritePlainPicture(second, 30, 80);
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    PlayerPhotoPipeline pipeline(
        &card,
        {.draftMode = false, .modelPath = folder / "absent.onnx", .segmentInBackground = true});
    GiveCurrentPhoto(pipeline);

    pipeline.OnPicture(first);
    pipeline.OnPicture(second);
    EXPECT_TRUE(pipeline.IsRemovingBackground());
    EXPECT_EQ(pipeline.GetPlayerImageTexture(), current);
    EXPECT_EQ(card.clears, 0);

    ASSERT_TRUE(engine.RunUntil([&] { return !pipeline.IsRemovingBackground(); }, 600));
    engine.DrainPendingWork();
    ASSERT_EQ(card.shown.size(), 1u) << "only the latest photo reaches the card";
    EXPECT_EQ(card.shown[0]->GetTexture()->GetWidth(), 30);
    EXPECT_EQ(pipeline.GetPlayerImageTexture()->GetHeight(), 80);
}

TEST_F(PlayerPhotoPipelineTest, EditorClosedDuringABackgroundImportIsSafe) {
    const std::string path = folder / "photo.png";
    test::WritePlainPicture(path, 100, 50);
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    {
        PlayerPhotoPipeline pipeline(
            &card,
            {.draftMode = false, .modelPath = folder / "absent.onnx", .segmentInBackground = true});
        pipeline.OnPicture(path);
        EXPECT_TRUE(pipeline.IsRemovingBackground());
    }
    engine.DrainPendingWork();
    EXPECT_TRUE(card.shown.empty());
}

}  // namespace
}  // namespace tollavex
