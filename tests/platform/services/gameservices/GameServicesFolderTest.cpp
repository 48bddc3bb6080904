#include "platform/services/gameservices/GameServicesFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

using Entry = GameServicesFolder::ScoreEntry;

class GameServicesFolderTest : public ::testing::Test {
  protected:
    test::TemporaryFolder temporary;
    GameServicesFolder folder{temporary.Path()};
};

TEST_F(GameServicesFolderTest, ABoardKeepsEachPlayersBestScoreBestFirst) {
    struct Case {
        const char* player;
        int64_t score;
        std::vector<Entry> board;
    };
    const Case cases[] = {
        {"Ann", 120, {{"Ann", 120}}},
        {"Bo", 150, {{"Bo", 150}, {"Ann", 120}}},
        {"Ann", 100, {{"Bo", 150}, {"Ann", 120}}},              // lower: kept as it was
        {"Cy", 120, {{"Bo", 150}, {"Ann", 120}, {"Cy", 120}}},  // a tie goes after who was first
        {"Ann", 160, {{"Ann", 160}, {"Bo", 150}, {"Cy", 120}}},
    };
    for (const Case& c : cases) {
        folder.RecordScore("board", c.player, c.score);
        EXPECT_EQ(folder.LoadLeaderboards().at("board"), c.board) << c.player << " " << c.score;
    }
    EXPECT_THROW(folder.RecordScore("board", "", 1), std::invalid_argument);
}

TEST_F(GameServicesFolderTest, ADamagedFileIsKeptAsideAndReadAsEmpty) {
    struct Case {
        const char* file;
        const char* text;
    };
    const Case cases[] = {
        {"player.json", "{\"name\": "},
        {"player.json", "{\"name\": \"\"}"},
        {"player.json", "{\"name\": \"a name far longer than twenty-four characters\"}"},
        {"achievements.json", "[1, 2]"},
        {"achievements.json", "{\"achievements\": {\"a\": \"full\"}}"},
        {"leaderboards.json", "{\"boards\": {\"b\": [{\"player\": \"Ann\", \"score\": 1.5}]}}"},
        {"leaderboards.json", "{\"boards\": {\"b\": [{\"score\": 3}]}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.text);
        test::TemporaryFolder place;
        const GameServicesFolder damaged(place.Path());
        std::ofstream(place / c.file) << c.text;
        LogCapture log;
        EXPECT_FALSE(damaged.LoadPlayer());
        EXPECT_TRUE(damaged.LoadAchievements().empty());
        EXPECT_TRUE(damaged.LoadLeaderboards().empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "kept aside"));
        EXPECT_FALSE(std::filesystem::exists(place / c.file));
        size_t keptAside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(place.Path()))
            keptAside +=
                entry.path().filename().string().starts_with(std::string(c.file) + ".damaged-");
        EXPECT_EQ(keptAside, 1u);
    }
}

TEST_F(GameServicesFolderTest, ProgramsWritingAtOnceLoseNoChange) {
    // Each writer opens the folder on its own, as two programs sharing it do.
    std::vector<std::thread> writers;
    for (int i = 0; i < 6; ++i)
        writers.emplace_back([path = temporary.Path(), i] {
            const GameServicesFolder own(path);
            for (int round = 0; round < 3; ++round) {
                own.RecordScore("board", "Player " + std::to_string(i), i * 10 + round);
                own.RecordProgress("achievement-" + std::to_string(i), (round + 1) * 50.0);
                own.WriteSlot("saved_game", std::vector<uint8_t>(1000, static_cast<uint8_t>(i)));
            }
        });
    for (auto& writer : writers)
        writer.join();
    EXPECT_EQ(folder.LoadLeaderboards().at("board").size(), 6u);
    EXPECT_EQ(folder.LoadLeaderboards().at("board").front(), (Entry{"Player 5", 52}));
    const auto progress = folder.LoadAchievements();
    ASSERT_EQ(progress.size(), 6u);
    for (const auto& [id, value] : progress)
        EXPECT_EQ(value, 100) << id;
    // Whole: every byte from one writer.
    const auto slot = *folder.ReadSlot("saved_game");
    ASSERT_EQ(slot.size(), 1000u);
    EXPECT_EQ(std::count(slot.begin(), slot.end(), slot.front()), 1000);
}

TEST_F(GameServicesFolderTest, SlotsAreFilesByNameAndNothingElse) {
    EXPECT_FALSE(folder.ReadSlot("saved_game"));
    folder.WriteSlot("saved_game", std::vector<uint8_t>{1, 2, 3});
    folder.WriteSlot("empty", {});
    EXPECT_EQ(folder.ReadSlot("saved_game"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(folder.ReadSlot("empty"), std::vector<uint8_t>{});
    const auto slots = folder.ListSlots();
    ASSERT_EQ(slots.size(), 2u);
    EXPECT_EQ(slots[0].name, "empty");
    EXPECT_EQ(slots[1].size, 3u);

    for (const char* name : {"", "../player", "a/b", ".hidden", "saved game"}) {
        EXPECT_FALSE(GameServicesFolder::IsValidSlotName(name)) << name;
        EXPECT_THROW(folder.WriteSlot(name, std::vector<uint8_t>{1}), std::invalid_argument);
    }
    EXPECT_THROW(
        folder.WriteSlot("big", std::vector<uint8_t>(GameServicesFolder::MAX_SLOT_BYTES + 1)),
        std::invalid_argument);
    // Planted by hand beyond what a slot may hold: refused, not read.
    std::filesystem::resize_file(temporary / "slots/saved_game.slot",
                                 GameServicesFolder::MAX_SLOT_BYTES + 1);
    EXPECT_THROW(folder.ReadSlot("saved_game"), std::runtime_error);
}

}  // namespace
}  // namespace tollavex
