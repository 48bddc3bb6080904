#include <gtest/gtest.h>

#include <string>

#include "cards/cache/PictureCacheFixture.h"
#include "cards/pictures/PlaceholderPortrait.h"
#include "cards/renderer/CustomizedCardUtils.h"
#include "cards/renderer/MiniCard.h"
#include "core/records/VornPlayer.h"

namespace tollavex::cache_test {
namespace {

VornPlayer Player(std::string_view id, std::string_view name) {
    VornPlayer player;
    player.id = id;
    player.name = name;
    player.position = "CM";
    return player;
}

// A real player's picture comes from the picture servers a moment later; by then the fan may
// have imported a photo or taken another player, and the late answer must not undo that.
class LatePlayerPictureTest : public PictureCacheTest {
  protected:
    void SetUp() override {
        PictureCacheTest::SetUp();
        CreateCacher();
        engine.Step();
    }
    bool Idle() { return cacher->UrlsInProgress().empty(); }
};

TEST_F(LatePlayerPictureTest, APhotoPutOnTheCardMeanwhileIsKept) {
    cardtest::MiniCard card(engine);
    cardtest::MiniCard control(engine);
    control.Photo(0).sprite = cardtest::Picture("old");
    const VornPlayer player = Player("204518", "Ilio Varsk");  // no server has this one
    CustomizedCardUtils::Bind(&player, card.customizer, {});
    CustomizedCardUtils::Bind(&player, control.customizer, {});
    card.Photo(0).sprite = cardtest::Picture("imported");
    // The control card, left alone, gets the drawn portrait from the same answer: it has come.
    ASSERT_TRUE(test::StepUntil(engine, [&] {
        return control.Photo(0).sprite &&
               PlaceholderPortrait::IsPlaceholder(*control.Photo(0).sprite);
    }));
    ASSERT_TRUE(card.Photo(0).sprite);
    EXPECT_EQ(card.Photo(0).sprite->name, "imported");
}

TEST_F(LatePlayerPictureTest, OnlyTheLatestPlayersPictureReachesTheCard) {
    Serve("/s2/static/img/24/players/200002.png", PngBody());
    cardtest::MiniCard card(engine);
    const VornPlayer first = Player("200001", "First Pick");    // no picture anywhere
    const VornPlayer second = Player("200002", "Second Pick");  // a picture on the second server
    CustomizedCardUtils::Bind(&first, card.customizer, {});
    CustomizedCardUtils::Bind(&second, card.customizer, {});
    ASSERT_TRUE(test::StepUntil(engine, [&] { return card.Photo(0).sprite != nullptr; }));
    ASSERT_TRUE(test::StepUntil(engine, [&] { return Idle(); }));
    engine.RunFrames(3);
    ASSERT_TRUE(card.Photo(0).sprite);
    EXPECT_NE(card.Photo(0).sprite->name.find("200002"), std::string::npos)
        << card.Photo(0).sprite->name;
}

}  // namespace
}  // namespace tollavex::cache_test
