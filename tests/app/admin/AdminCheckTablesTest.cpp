#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/admin/AdminProcess.h"
#include "core/data/ReferenceTableFixtures.h"

namespace tollavex {
namespace {

using namespace reference_fixtures;
using test::AdminResult;

class AdminCheckTables : public ::testing::Test {
  protected:
    AdminCheckTables() {
        texts.malePlayers =
            PlayerTable({{.id = "1", .version = "22.0", .overall = "84", .leagueId = "13"},
                         {.id = "2", .version = "23.0", .leagueId = "31"},
                         {.id = "3", .version = "23.0", .overall = "n/a"},
                         {.id = "4", .version = "24.0", .leagueId = "16"}});
        texts.femalePlayers =
            PlayerTable({{.id = "5", .version = "22.0"}, {.id = "6", .version = "24.0"}});
    }

    AdminResult Run(std::vector<std::string> args) {
        WriteAssets(assets(), texts);
        args.insert(args.begin(), {"check-tables", "--assets-dir", assets().string()});
        return test::RunAdmin(args, scratch.Path());
    }
    std::filesystem::path assets() const { return scratch.Path() / "assets"; }

    test::TempFolder scratch;
    TableTexts texts;
};

TEST_F(AdminCheckTables, JsonDescribesTheLoadedTablesAndTheSkippedRow) {
    const AdminResult result = Run({"--json"});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto json = nlohmann::json::parse(result.out);
    const auto expected = nlohmann::json::parse(R"({
        "initialized": true,
        "tables": {"malePlayers": 4, "femalePlayers": 2, "maleTeams": 3, "femaleTeams": 2,
                   "maleCoaches": 2, "femaleCoaches": 1},
        "pools": {"VornPlayers": 5, "VornMalePlayers": 3, "VornFemalePlayers": 2,
                  "VornEFIGSPlayers": 2, "VornTopRatedPlayers": 1},
        "editions": {"22": {"male": 1, "female": 1}, "23": {"male": 1, "female": 0},
                     "24": {"male": 1, "female": 1}},
        "skippedRows": [{"table": "malePlayers", "row": 3, "reason": "overall 'n/a' is no integer"}],
        "repairedTexts": [],
        "problems": []
    })");
    EXPECT_EQ(json, expected);
    EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'), 1) << "one object, one line";
}

TEST_F(AdminCheckTables, TextNamesEveryTablePoolEditionAndSkippedRow) {
    const AdminResult result = Run({});
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    for (const char* line :
         {"malePlayers: 4 rows\n", "femaleCoaches: 1 rows\n", "VornEFIGSPlayers: 2 players\n",
          "edition 23: 1 male, 0 female\n",
          "skipped malePlayers row 3: overall 'n/a' is no integer\n", "initialized: yes\n"})
        EXPECT_NE(result.out.find(line), std::string::npos) << line << " in\n" << result.out;
}

TEST_F(AdminCheckTables, AMissingTableFailsAndIsNamed) {
    WriteAssets(assets(), texts);
    std::filesystem::remove(assets() / "data/female_teams.csv");
    const AdminResult result = test::RunAdmin(
        {"check-tables", "--json", "--assets-dir", assets().string()}, scratch.Path());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("female_teams.csv"), std::string::npos) << result.err;
    // The rest is still read and reported.
    const auto json = nlohmann::json::parse(result.out);
    EXPECT_EQ(json["tables"]["maleTeams"], 3);
    EXPECT_EQ(json["tables"]["femaleTeams"], 0);
}

// Tables that leave no usable player once passed the check. The app still starts on each.
TEST_F(AdminCheckTables, TablesThatGiveFewPlayersFailInPlainWords) {
    std::string random(4096, '\0');
    uint32_t state = 12345;
    for (char& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    const std::string shortRows = Table(PLAYER_HEADER, {"1;22.0;Ana", "2;23.0;Bea", "3;24.0;Cy"});
    const std::string halfGood =
        Table(PLAYER_HEADER, {PlayerRow{.id = "1"}.Text(), "2;23.0;Bea", "3;24.0;Cy"});
    struct Case {
        const char* what;
        std::string table;
        const char* problem;
    };
    const Case cases[] = {
        {"an empty file", "", "malePlayers: the table has no rows after its header"},
        {"NULs", std::string(1000, '\0'), "malePlayers: the table has no rows after its header"},
        {"one 10 MB line", std::string(10 * 1024 * 1024, 'x'),
         "malePlayers: the table has no rows after its header"},
        {"a header only", PLAYER_HEADER, "malePlayers: the table has no rows after its header"},
        {"every row short", shortRows, "malePlayers: none of its 3 rows is a player"},
        {"one row in three", halfGood, "malePlayers: only 1 of its 3 rows are players"},
        {"random bytes", PLAYER_HEADER + "\n" + random, "malePlayers: none of its"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        texts.malePlayers = c.table;
        const AdminResult result = Run({});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_NE(result.err.find(c.problem), std::string::npos) << result.err;
        EXPECT_NE(result.out.find("initialized: yes"), std::string::npos) << "the app starts";
    }
}

TEST_F(AdminCheckTables, AFolderInPlaceOfATableIsNamedAsOne) {
    WriteAssets(assets(), texts);
    std::filesystem::remove(assets() / "data/male_players.csv");
    std::filesystem::create_directories(assets() / "data/male_players.csv");
    const AdminResult result =
        test::RunAdmin({"check-tables", "--assets-dir", assets().string()}, scratch.Path());
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("male_players.csv: is a folder, not a file"), std::string::npos)
        << result.err;
    EXPECT_EQ(result.err.find("bad_alloc"), std::string::npos) << result.err;
}

TEST_F(AdminCheckTables, MendedTextsAreReported) {
    texts.femalePlayers = PlayerTable({{.id = "5", .name = "Ma\xEFla"}, {.id = "6"}});
    const AdminResult result = Run({});
    EXPECT_EQ(result.exitStatus, 0) << result.err;
    EXPECT_NE(result.out.find("repaired femalePlayers row 1 column 2: not UTF-8"),
              std::string::npos)
        << result.out;
}

TEST_F(AdminCheckTables, UnknownArgumentsAreAUsageError) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--verbose"}, {"--assets-dir"}}) {
        std::vector<std::string> words = {"check-tables"};
        words.insert(words.end(), args.begin(), args.end());
        const AdminResult result = test::RunAdmin(words, scratch.Path());
        EXPECT_EQ(result.exitStatus, 2) << args[0];
        EXPECT_NE(result.err.find("check-tables [--assets-dir DIR] [--json]"), std::string::npos);
    }
}

}  // namespace
}  // namespace tollavex
