#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "draft/game/CaptainPlacement.h"
#include "draft/game/DraftCardFolders.h"
#include "draft/game/DraftGameMode.h"
#include "draft/game/DraftScore.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

namespace fs = std::filesystem;

TEST(CaptainPlacement, TheCaptainTakesTheFreePlaceThatFitsHimBest) {
    const std::vector<std::string> roles = {"GK",  "LB",  "LCB", "RCB", "RB", "LM",
                                            "LCM", "RCM", "RM",  "LST", "RST"};
    const std::vector<bool> none(roles.size(), false);
    std::vector<bool> centreBacksTaken = none;
    centreBacksTaken[2] = centreBacksTaken[3] = true;
    struct Case {
        const char* position;
        std::vector<bool> taken;
        std::optional<size_t> place;
    };
    const Case cases[] = {
        {"GK", none, 0},
        {"RB", none, 4},
        {"CB", none, 2},              // a centre role fits its left form first
        {"CB, CDM", none, 2},         // his first position counts
        {"CB", centreBacksTaken, 1},  // same line when his role is taken
        {"CAM", none, 5},             // no CAM place: the first midfield one
        {"ST", none, 9},
        {"", none, 0},  // no position: the first free place
        {"XYZ", centreBacksTaken, 0},
        {"GK", std::vector<bool>(roles.size(), true), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CaptainPlacement::BestPlace(c.position, roles, c.taken), c.place) << c.position;
}

CustomizedCard Player(const std::string& flag) {
    CustomizedCard card;
    card.flagSpriteName = flag;
    return card;
}

TEST(DraftScore, TheScoreIsRatingPlusChemistryWithTheManagersBonusCapped) {
    const std::vector<CustomizedCard> threeWelsh = {Player("Wales"), Player("wales "),
                                                    Player("WALES"), Player("Spain")};
    const std::vector<CustomizedCard> twoWelsh = {Player("Wales"), Player("Wales"),
                                                  Player("Spain")};
    const VornCoach welsh{"Coach", "Wales"};
    struct Case {
        const char* what;
        std::optional<int> rating;
        int chemistry;
        std::vector<CustomizedCard> players;
        std::optional<VornCoach> manager;
        int expectedChemistry;
        bool bonus;
        int score;
    };
    const Case cases[] = {
        {"no manager", 80, 70, threeWelsh, std::nullopt, 70, false, 150},
        {"three of his nation", 80, 70, threeWelsh, welsh, 80, true, 160},
        {"two are not enough", 80, 70, twoWelsh, welsh, 70, false, 150},
        {"capped at 100", 99, 95, threeWelsh, welsh, 100, true, 199},
        {"a coach without a nation", 80, 70, threeWelsh, VornCoach{"Coach", ""}, 70, false, 150},
        {"no rating scores the chemistry", std::nullopt, 12, {}, std::nullopt, 12, false, 12},
    };
    for (const Case& c : cases) {
        TeamStrength strength;
        strength.rating = c.rating;
        strength.chemistry = c.chemistry;
        const DraftScore score = DraftScore::Measure(strength, c.players, c.manager);
        EXPECT_EQ(score.chemistry, c.expectedChemistry) << c.what;
        EXPECT_EQ(score.managerBonus, c.bonus) << c.what;
        EXPECT_EQ(score.score, c.score) << c.what;
    }
    TeamStrength strength;
    strength.rating = 84;
    strength.chemistry = 72;
    const DraftScore withBonus = DraftScore::Measure(strength, threeWelsh, welsh);
    EXPECT_EQ(withBonus.ScoreText(), "Score 166");
    EXPECT_EQ(withBonus.SumText(), "Rating 84 + Chemistry 82 (manager +10)");
}

TEST(DraftModes, AFinishedDraftIsOfferedTheNextNumberOfItsMode) {
    auto team = [](const std::string& name) {
        CustomizedTeam t;
        t.name = name;
        return t;
    };
    struct Case {
        DraftGameMode mode;
        std::optional<std::vector<CustomizedTeam>> teams;
        const char* expected;
    };
    const Case cases[] = {
        {DraftGameMode::CLASSIC, std::nullopt, "Classic Draft 1"},
        {DraftGameMode::CLASSIC,
         std::vector{team("Classic Draft 1"), team("Classic Draft 4"), team("Top Rated Draft 9")},
         "Classic Draft 5"},
        {DraftGameMode::TOP_RATED, std::vector{team("Classic Draft 3")}, "Top Rated Draft 1"},
        // Names that only look like it do not count.
        {DraftGameMode::CLASSIC,
         std::vector{team("Classic Draft 2b"), team("Classic Draft "), team("Classic Draft -7")},
         "Classic Draft 1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DraftModes::DefaultTeamName(c.mode, c.teams), c.expected);
    EXPECT_EQ(DraftModes::LeaderboardId(DraftGameMode::CLASSIC), "draft_classic");
    EXPECT_EQ(DraftModes::LeaderboardId(DraftGameMode::EFIGS), "draft_efigs");
    EXPECT_EQ(DraftModes::LeaderboardId(DraftGameMode::TOP_RATED), "draft_top_rated");
    EXPECT_EQ(DraftModes::LeaderboardId(DraftGameMode::MEN_ONLY), "draft_men");
    EXPECT_EQ(DraftModes::LeaderboardId(DraftGameMode::WOMEN_ONLY), "draft_women");
}

TEST(DraftCardFolders, OnlyDraftFoldersOlderThanTheAgeAreRemoved) {
    test::TemporaryFolder root;
    const auto now = fs::file_time_type::clock::now();
    auto folder = [&](const std::string& name, std::chrono::hours age) {
        fs::create_directories(root / name);
        std::ofstream(root / (name + "/1big.png")) << "png";
        fs::last_write_time(root / name, now - age);
    };
    folder("111", std::chrono::hours(30));
    folder("222", std::chrono::hours(2));
    std::ofstream(root / "note.txt") << "not a folder";
    fs::last_write_time(root / "note.txt", now - std::chrono::hours(50));

    EXPECT_EQ(DraftCardFolders::RemoveStaleFolders(root.Path(), now, DraftCardFolders::STALE_AGE),
              1);
    EXPECT_FALSE(fs::exists(root / "111"));
    EXPECT_TRUE(fs::exists(root / "222/1big.png"));
    EXPECT_TRUE(fs::exists(root / "note.txt"));
    EXPECT_EQ(DraftCardFolders::RemoveStaleFolders(root / "missing", now, std::chrono::hours(1)),
              0);
}

}  // namespace
}  // namespace tollavex
