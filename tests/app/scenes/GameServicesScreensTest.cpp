/*
 * Drives the achievements and leaderboard overlay inside the real main scene. SetUp loads the
 * scene, waits for a log line and only then takes the SocialWrapper singleton and the overlay it
 * points to. The tests ask the wrapper or the settings screen to open a list, then read the
 * overlay's title, rows and shown board. Opening takes frames, so it is waited for with RunUntil;
 * closing and going back are checked straight after the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/scenes/AppSceneFixture.h"
#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiText.h"
#include "platform/ui/widgets/Button.h"
#include "services/social/AchievementEvents.h"
#include "services/social/GameServicesOverlay.h"
#include "services/social/SocialWrapper.h"
#include "settings/screen/SettingsSceneManager.h"

namespace tollavex::scene_test {
namespace {

// The achievements and leaderboard screens as the fan sees them, over the real main scene.
class GameServicesScreensTest : public AppSceneTest {
  protected:
    void SetUp() override {
        AppSceneTest::SetUp();
        GetEngine().Scenes().LoadScene("MainScene");
        // The log capture is a member, so it already exists when the scene loads. Created after
        // LoadScene it could miss the line, and the wait would fail.
        ASSERT_TRUE(
            RunUntil([&] { return log.Contains(LogLevel::Info, "Upload Data Successful."); }));
        social = Singleton::GetFirst<SocialWrapper>();
        overlay = social->screens.Get();
        ASSERT_NE(overlay, nullptr);
    }

    // The rows on screen with this name.
    std::vector<SceneObject*> Rows(const std::string& name) {
        // Counts direct children that are switched on themselves, so a hidden row left in the list
        // is skipped. The order is that of the children, which is what rows[0] in the tests relies
        // on.
        std::vector<SceneObject*> rows;
        for (Transform* child : overlay->listContent->GetTransform().GetChildren())
            if (child->GetSceneObject().ActiveSelf() && child->GetSceneObject().name == name)
                rows.push_back(&child->GetSceneObject());
        return rows;
    }

    LogCapture log;
    SocialWrapper* social = nullptr;
    GameServicesOverlay* overlay = nullptr;
};

TEST_F(GameServicesScreensTest, TheAchievementsScreenListsEveryAchievementAndCloses) {
    // The progress is reported and its log line awaited before the screen opens, so the list is
    // built with the unlocked state already known.
    social->ReportProgress(AchievementEvents::FIRST_CARD_SAVED, 100);
    ASSERT_TRUE(
        RunUntil([&] { return log.Contains(LogLevel::Info, "updated with progress100."); }));
    social->ShowAchievements();
    ASSERT_TRUE(RunUntil([&] { return overlay->IsOpen(); }));
    EXPECT_EQ(overlay->titleText->text, "Achievements");
    const auto rows = Rows("Achievement");
    ASSERT_EQ(rows.size(), 7u);
    const auto* progress =
        rows[0]->GetTransform().Find("Progress")->GetSceneObject().GetComponent<UiText>();
    EXPECT_EQ(progress->text, "Unlocked");
    overlay->OnCloseButtonClicked();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_FALSE(overlay->screenObject->ActiveSelf());
}

TEST_F(GameServicesScreensTest, OneBoardShowsRanksWithTheLocalPlayerHighlighted) {
    // Bo's 190 goes straight into the services folder. The local 160 is lower, so the local player
    // must come out as "#2".
    GameServicesFolder(servicesFolder.Path())
        .RecordScore("tvx.leaderboard.draft-classic", "Bo", 190);
    social->ReportScore(160, AchievementEvents::DRAFT_CLASSIC);
    ASSERT_TRUE(RunUntil([&] { return log.Contains(LogLevel::Info, "added to board"); }));

    social->ShowLeaderboard(AchievementEvents::DRAFT_CLASSIC);
    ASSERT_TRUE(RunUntil([&] { return overlay->IsOpen(); }));
    EXPECT_EQ(overlay->ShownBoardId(), "tvx.leaderboard.draft-classic");
    // The local player's row has an object name of its own, so two scores give one "Score" row and
    // one "LocalPlayer" row.
    ASSERT_EQ(Rows("Score").size(), 1u);
    ASSERT_EQ(Rows("LocalPlayer").size(), 1u);
    EXPECT_EQ(Rows("LocalPlayer")[0]
                  ->GetTransform()
                  .Find("Rank")
                  ->GetSceneObject()
                  .GetComponent<UiText>()
                  ->text,
              "#2");
    // Opened straight to the board, Back closes it.
    overlay->OnBackButtonClicked();
    EXPECT_FALSE(overlay->IsOpen());

    // Without a board the overlay opens on the list of boards. Back from a board reached this way
    // returns to that list and leaves the overlay open.
    social->ShowLeaderboard();
    ASSERT_TRUE(RunUntil([&] { return overlay->IsOpen(); }));
    const auto boards = Rows("Board");
    ASSERT_EQ(boards.size(), 5u);
    boards[0]->GetComponent<Button>()->Click();
    EXPECT_EQ(overlay->ShownBoardId(), "tvx.leaderboard.draft-classic");
    overlay->OnBackButtonClicked();
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_FALSE(overlay->ShownBoardId());
    EXPECT_EQ(Rows("Board").size(), 5u);
}

TEST_F(GameServicesScreensTest, TheSettingsTabOpensTheAchievementsAndTheBoards) {
    Scene* main = GetEngine().Scenes().GetSceneByName("MainScene");
    ASSERT_NE(main, nullptr);
    const auto settings =
        ComponentUtils::FindComponentsOfTypeInScene<SettingsSceneManager>(*main, true);
    ASSERT_EQ(settings.size(), 1u);
    settings.front()->OnAchievementsClicked();
    ASSERT_TRUE(RunUntil([&] { return overlay->IsOpen(); }));
    EXPECT_EQ(overlay->titleText->text, "Achievements");
    overlay->OnCloseButtonClicked();
    settings.front()->OnLeaderboardsClicked();
    // Both lists share one overlay and one title, so the wait asks for board rows as well as for
    // an open overlay.
    ASSERT_TRUE(RunUntil([&] { return overlay->IsOpen() && !Rows("Board").empty(); }));
    EXPECT_EQ(overlay->titleText->text, "Leaderboards");
}

// Remote configuration brings the services up: the device is signed in anonymously.
TEST_F(GameServicesScreensTest, StartingTheServicesSignsTheDeviceInAnonymously) {
    EXPECT_TRUE(RunUntil([&] { return social->Platform()->IsSignedInAnonymously(); }));
}

}  // namespace
}  // namespace tollavex::scene_test
