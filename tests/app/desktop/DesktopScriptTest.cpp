#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/desktop/DesktopProcess.h"
#include "app/desktop/PictureCheck.h"
#include "cloud/CloudSavedData.h"
#include "platform/services/gameservices/GameServicesFolder.h"
#include "storage/ByteArrayUtils.h"

namespace tollavex::test {
namespace {

// A headless, repeatable run of a script against the app's main scene.
AppResult PlayScript(const ScratchFolder& scratch, const std::string& steps) {
    const auto script = scratch.Write("script.json", steps);
    return RunApp({"--headless", "--fixed-dt", "0.0166667", "--script", script.string()}, scratch);
}

TEST(DesktopScriptTest, AScriptTapsWaitsAndTakesScreenshots) {
    // The same tap by the object's path and by its visible text.
    for (const std::string tap : {R"({"tap": "MainScene/HomeCanvas/SafeArea/TabBar/TeamsTab"})",
                                  R"({"tapText": "Teams"})"}) {
        SCOPED_TRACE(tap);
        ScratchFolder scratch;
        const auto before = scratch / "before.png";
        const auto after = scratch / "after.png";
        const auto result = PlayScript(
            scratch,
            "[{\"waitFrames\": 2}, {\"screenshot\": \"" + before.string() + "\"}, " + tap +
                ", {\"waitUntilActive\": \"MainScene/HomeCanvas/SafeArea/Screens/TeamsScreen\", "
                "\"timeoutSeconds\": 1}, {\"waitSeconds\": 0.1}, "
                "{\"screenshot\": \"" +
                after.string() + "\"}]");
        ASSERT_EQ(result.exitStatus, 0) << result.err;
        auto first = ReadPicture(before);
        auto second = ReadPicture(after);
        ASSERT_TRUE(first && second);
        EXPECT_FALSE(IsOneColour(*first));
        // The tap opened the teams tab: the pictures differ.
        EXPECT_NE(first->GetPixels32(), second->GetPixels32());
    }
}

TEST(DesktopScriptTest, AScriptThatCannotGoOnStopsWithTheStepNamed) {
    struct Case {
        std::string name;
        std::string steps;
        int exitStatus;
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {"object not found",
         R"([{"waitFrames": 1}, {"tap": "MainScene/Missing"}, {"screenshot": "@"}])",
         1,
         {"step 2 of 3 {\"tap\":\"MainScene/Missing\"}", "no object at \"MainScene/Missing\""}},
        {"time-out",
         R"([{"waitUntilActive": "MainScene/HomeCanvas/SafeArea/Screens/TeamsScreen", "timeoutSeconds": 0.2}, {"screenshot": "@"}])",
         1,
         {"step 1 of 2", "was not active within"}},
        {"unknown key",
         R"([{"waitFrames": 1}, {"tap": "MainScene/HomeCanvas/SafeArea/TabBar/TeamsTab", "force": true}])",
         2,
         {"step 2 of 2 {\"tap\":\"MainScene/HomeCanvas/SafeArea/TabBar/TeamsTab\",\"force\":true}",
          "unknown key \"force\""}},
        {"wrong type", R"([{"waitSeconds": "1"}])", 2, {"step 1 of 1", "must be a number"}},
        {"not a list",
         R"({"tap": "MainScene/HomeCanvas/SafeArea/TabBar/TeamsTab"})",
         2,
         {"must be a JSON list"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder scratch;
        // "@" stands for a screenshot that must never be taken: the script stopped before it.
        const auto never = scratch / "never.png";
        std::string steps = c.steps;
        if (auto at = steps.find('@'); at != std::string::npos)
            steps.replace(at, 1, never.string());
        const auto result = PlayScript(scratch, steps);
        EXPECT_EQ(result.exitStatus, c.exitStatus) << result.err;
        for (const auto& fragment : c.fragments)
            EXPECT_NE(result.err.find(fragment), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(never));
    }
}

TEST(DesktopScriptTest, AFrameBudgetThatEndsTheRunFirstFailsTheScript) {
    ScratchFolder scratch;
    const auto script = scratch.Write("long.json", R"([{"waitFrames": 100}])");
    const auto result =
        RunApp({"--headless", "--frames", "5", "--script", script.string()}, scratch);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_NE(result.err.find("before it finished"), std::string::npos) << result.err;
}

}  // namespace
}  // namespace tollavex::test

namespace tollavex::test {
namespace {

// The demo `make run` plays: a player signed in through the sign-in question, two cards made
// through the interface, a team of both, a whole Classic draft kept, and the cloud slot saved
// as the window loses focus.
TEST(DesktopScriptTest, TheDemoScriptMakesTwoCardsATeamOfThemAndKeepsADraft) {
    const std::string portrait = "/usr/lib/python3/dist-packages/skimage/data/astronaut.png";
    ASSERT_TRUE(std::filesystem::exists(portrait))
        << "the set-up installs python3-skimage for its test portrait";
    ScratchFolder scratch;
    const auto data = scratch / "demo-data";
    const auto services = scratch / "demo-services";
    const auto result =
        RunApp({"--headless", "--fixed-dt", "0.0166667", "--seed", "7", "--data-dir", data.string(),
                "--services-dir", services.string(), "--gallery-pick", portrait, "--script",
                std::string(TOLLAVEX_SOURCE_DIR) + "/app/desktop/scripts/demo.json"},
               scratch);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    auto count = [&](const char* folder) {
        return std::distance(std::filesystem::directory_iterator(data / folder),
                             std::filesystem::directory_iterator());
    };
    EXPECT_EQ(count("CustomizedCards"), 2 * (2 + 11));
    EXPECT_EQ(count("PlayerImages"), 1);
    EXPECT_EQ(count("CustomizedTeams"), 2);
    EXPECT_FALSE(std::filesystem::exists(data / "DraftGameCards") && count("DraftGameCards") > 0)
        << "the kept draft's folder is gone";
    const auto saved = nlohmann::json::parse(std::ifstream(data / "savedData"));
    ASSERT_EQ(saved["customizedCards"].size(), 2u + 11u);
    ASSERT_EQ(saved["customizedTeams"].size(), 2u);
    const auto& team = saved["customizedTeams"][0];
    EXPECT_EQ(team["name"], "Demo XI");
    EXPECT_EQ(team["tacticId"], 1002);
    EXPECT_EQ(team["fieldIndex"], 1);
    std::set<int64_t> onBoard;
    for (int i = 0; i < 11; ++i)
        if (int64_t id = team["customizedCardId" + std::to_string(i)]; id != 0)
            onBoard.insert(id);
    EXPECT_EQ(onBoard, (std::set<int64_t>{saved["customizedCards"][0]["id"],
                                          saved["customizedCards"][1]["id"]}));
    const auto& draft = saved["customizedTeams"][1];
    EXPECT_EQ(draft["name"], "Demo Draft");
    std::set<int64_t> drafted, kept;
    for (int i = 0; i < 11; ++i)
        drafted.insert(draft["customizedCardId" + std::to_string(i)].get<int64_t>());
    for (size_t i = 2; i < saved["customizedCards"].size(); ++i)
        kept.insert(saved["customizedCards"][i]["id"].get<int64_t>());
    EXPECT_EQ(drafted, kept) << "the eleven drafted cards joined the collection";
    const GameServicesFolder folder(services.string());
    EXPECT_EQ(folder.LoadPlayer(), "Demo Player");
    EXPECT_EQ(folder.LoadLeaderboards()["tvx.leaderboard.draft-classic"].size(), 1u);
    const auto slot = folder.ReadSlot("saved_game");
    ASSERT_TRUE(slot);
    const auto record = ByteArrayUtils::ByteArrayToObject<CloudSavedData>(*slot);
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->lastSaveDeviceName);
    EXPECT_GT(record->lastSaveTimeS, 0);
}

// The Settings tab as a fan goes through it: the music off, the theme twice onwards, the About
// page. What was switched is on disk for the next start.
TEST(DesktopScriptTest, TheSettingsScriptSwitchesMusicAndThemeForTheNextStart) {
    ScratchFolder scratch;
    const auto result =
        RunApp({"--headless", "--fixed-dt", "0.0166667", "--script",
                std::string(TOLLAVEX_SOURCE_DIR) + "/app/desktop/scripts/settings.json"},
               scratch);
    ASSERT_EQ(result.exitStatus, 0) << result.err;
    const auto text = [](const std::filesystem::path& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const std::string preferences = text(scratch / "config/tollavex/preferences.json");
    EXPECT_NE(preferences.find("\"BackgroundVolume\": 0.0"), std::string::npos) << preferences;
    const std::string saved = text(scratch / "data/tollavex/savedData");
    EXPECT_NE(saved.find("\"themeIndex\": 2"), std::string::npos) << "Pitch, two themes on";
}

}  // namespace
}  // namespace tollavex::test
