#include "services/social/SocialWrapper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "services/social/AchievementEvents.h"
#include "support/GameServicesTestKit.h"

namespace tollavex {
namespace {

using test::GameServicesTestKit;

constexpr const char* CLASSIC_BOARD = "tvx.leaderboard.draft-classic";
constexpr const char* FIRST_CARD = "tvx.achievement.first-card";

// The analytics events written so far, by name.
std::vector<nlohmann::json> Events(GameServicesTestKit& kit, const std::string& name) {
    kit.analytics->Flush();
    std::vector<nlohmann::json> events;
    std::ifstream file(kit.folder + "/analytics.jsonl");
    for (std::string line; std::getline(file, line);) {
        auto event = nlohmann::json::parse(line);
        if (event["name"] == name)
            events.push_back(event);
    }
    return events;
}

// Entries that begin with `prefix`, in order.
std::vector<std::string> LinesStarting(const LogCapture& log, const std::string& prefix) {
    std::vector<std::string> lines;
    for (const LogEntry& entry : log.Entries())
        if (entry.message.rfind(prefix, 0) == 0)
            lines.push_back(entry.message);
    return lines;
}

class SocialWrapperTest : public ::testing::Test {
  protected:
    explicit SocialWrapperTest(GameServicesTestKit::Options options = {.withCloudSave = false})
        : kit(options) {}

    void SetUp() override {
        ASSERT_TRUE(kit.WaitUntilReady());
        ASSERT_TRUE(kit.RunUntil([this] { return log.Contains(LogLevel::Info, "Upload Data"); }));
    }

    int64_t BoardScore(const std::string& player) {
        const auto boards = kit.services->Folder().LoadLeaderboards();
        const auto board = boards.find(CLASSIC_BOARD);
        if (board == boards.end())
            return -1;
        for (const auto& entry : board->second)
            if (entry.player == player)
                return entry.score;
        return -1;
    }

    LogCapture log;
    GameServicesTestKit kit;
};

TEST_F(SocialWrapperTest, OnlyABetterScoreIsKeptSentAndCounted) {
    struct Case {
        const char* name;
        int64_t score;
        bool improves;
        int64_t best;
    };
    const Case cases[] = {
        {"first score for the board", 120, true, 120},
        {"lower", 90, false, 120},
        {"equal", 120, false, 120},
        {"improved", 131, true, 131},
    };
    size_t events = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        kit.social->ReportScore(c.score, AchievementEvents::DRAFT_CLASSIC);
        ASSERT_TRUE(kit.RunUntil(
            [&] { return !c.improves || log.Contains(LogLevel::Info, " added to board: "); }));
        kit.engine->RunFrames(3);
        EXPECT_EQ(kit.social->GetScore(AchievementEvents::DRAFT_CLASSIC), c.best);
        EXPECT_EQ(BoardScore("Ann"), c.best);
        events += c.improves ? 1 : 0;
        EXPECT_EQ(Events(kit, "highScore").size(), events);
        // Not better: the first line is all that happens.
        const auto lines = LinesStarting(log, "Score");
        EXPECT_EQ(lines.size(), c.improves ? 2u : 1u);
        EXPECT_EQ(lines.front(), "Score " + std::to_string(c.score) + " " + CLASSIC_BOARD + ".");
    }
    const auto last = Events(kit, "highScore").back()["parameters"];
    EXPECT_EQ(last["boardId"], CLASSIC_BOARD);
    EXPECT_EQ(last["score"], 131);
    ASSERT_EQ(kit.data->SavedData().HighScores()->size(), 1u);
    EXPECT_EQ(kit.social->GetScore(AchievementEvents::DRAFT_WOMEN), 0);
}

TEST_F(SocialWrapperTest, AnAchievementIsKeptOnlyOnceComplete) {
    kit.social->ReportProgress(AchievementEvents::TEN_CARDS_SAVED, 40);
    kit.social->ReportProgress(AchievementEvents::FIRST_CARD_SAVED, 100);
    kit.social->ReportProgress(AchievementEvents::FIRST_CARD_SAVED, 100);
    ASSERT_TRUE(kit.RunUntil([&] {
        return LinesStarting(log, "Achievement " + std::string(FIRST_CARD) + " updated").size() ==
               2;
    }));
    EXPECT_TRUE(log.Contains(LogLevel::Info,
                             "Achievement tvx.achievement.ten-cards updated with progress40."));

    // Partial progress reaches the platform but is not kept as unlocked, so no start sends it
    // again as 100.
    EXPECT_EQ(*kit.data->SavedData().UnlockedAchievements(),
              SavedData::AchievementList{FIRST_CARD});
    EXPECT_TRUE(kit.social->IsUnlocked(AchievementEvents::FIRST_CARD_SAVED));
    EXPECT_FALSE(kit.social->IsUnlocked(AchievementEvents::TEN_CARDS_SAVED));
    const auto progress = kit.services->Folder().LoadAchievements();
    EXPECT_EQ(progress.at("tvx.achievement.ten-cards"), 40);
    const auto events = Events(kit, "achievement");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"], (nlohmann::json{{"id", FIRST_CARD}, {"progress", 100.0}}));
}

TEST_F(SocialWrapperTest, LinksTranslateByTheFirstMatch) {
    kit.social->leaderboardLinks.list.push_back({"draft_classic", "", "second"});
    EXPECT_EQ(kit.social->GetCurrentPlatformBoardId("draft_classic"), CLASSIC_BOARD);
    EXPECT_EQ(kit.social->GetCurrentPlatformAchievementId("first_card_saved"), FIRST_CARD);
    EXPECT_EQ(kit.social->GetCurrentPlatformAchievementId("no_such_thing"), std::nullopt);

    // An id no link holds is passed on, and the platform refuses it; nothing is kept.
    kit.social->ReportProgress("no_such_thing", 100);
    ASSERT_TRUE(kit.RunUntil([&] { return log.Contains(LogLevel::Warning, "failed to update."); }));
    EXPECT_TRUE(kit.data->SavedData().UnlockedAchievements()->empty());
}

TEST(SocialWrapperStart, TheStoredAchievementsAreSentAgainOnceSignedIn) {
    LogCapture log;
    SavedData earlier = SavedData::CreateReset();
    earlier.UnlockedAchievements()->push_back(FIRST_CARD);
    earlier.HighScores()->emplace_back(std::string(CLASSIC_BOARD), 150);
    GameServicesTestKit kit({.withCloudSave = false, .savedData = earlier});
    ASSERT_TRUE(kit.WaitUntilReady());
    ASSERT_TRUE(kit.RunUntil([&] {
        return log.Contains(LogLevel::Info, "Upload Data Successful.") &&
               log.Contains(LogLevel::Info, "updated with progress100.");
    }));
    EXPECT_EQ(kit.services->Folder().LoadAchievements().at(FIRST_CARD), 100);
    // The stored best equals itself: nothing is sent for it, and nothing is counted again.
    kit.engine->RunFrames(5);
    EXPECT_TRUE(kit.services->Folder().LoadLeaderboards().empty());
    EXPECT_TRUE(Events(kit, "highScore").empty());
    EXPECT_TRUE(Events(kit, "achievement").empty());
}

TEST(SocialWrapperSignedOut, ScreensAndReportsAskForSignInAndKeepTheRecord) {
    LogCapture log;
    GameServicesTestKit kit({.mode = GameServicesMode::SignedOut, .withCloudSave = false});
    ASSERT_TRUE(kit.WaitUntilReady());
    ASSERT_TRUE(kit.RunUntil(
        [&] { return log.Contains(LogLevel::Warning, "Upload Data Failed. Not authenticated."); }));

    log.Clear();
    kit.social->ShowLeaderboard(AchievementEvents::DRAFT_CLASSIC);
    ASSERT_TRUE(
        kit.RunUntil([&] { return log.Contains(LogLevel::Warning, "Leadeaboards Failed"); }));
    std::vector<std::string> messages;
    for (const LogEntry& entry : log.Entries())
        if (entry.message.find("Lead") != std::string::npos ||
            entry.message.find("Social") != std::string::npos)
            messages.push_back(entry.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"Show Leadearboards.", "Social Not Authenticated",
                                                  "Show Leadeaboards Failed. Not authenticated."}));
    EXPECT_TRUE(kit.screens->boards.empty());

    kit.social->ReportScore(99, AchievementEvents::DRAFT_CLASSIC);
    kit.social->ReportProgress(AchievementEvents::FIRST_CARD_SAVED, 100);
    ASSERT_TRUE(kit.RunUntil([&] {
        return log.Contains(LogLevel::Warning, std::string("Score could not be added to board: ") +
                                                   CLASSIC_BOARD + ". Not authenticated.") &&
               log.Contains(LogLevel::Warning, "failed to update. Not authenticated.");
    }));
    // Kept locally all the same, for the next start.
    EXPECT_EQ(kit.social->GetScore(AchievementEvents::DRAFT_CLASSIC), 99);
    EXPECT_TRUE(kit.social->IsUnlocked(AchievementEvents::FIRST_CARD_SAVED));
    EXPECT_EQ(kit.screens->questions, 0);  // the signed-out switch never asks
}

}  // namespace
}  // namespace tollavex
