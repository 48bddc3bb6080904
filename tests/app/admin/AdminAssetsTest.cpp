#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/admin/AdminProcess.h"

namespace tollavex {
namespace {

using test::AdminResult;
using Json = nlohmann::json;

Json Formation(int64_t id, const std::string& label, size_t slots) {
    Json formation{{"id", id}, {"label", label}, {"slots", Json::array()}};
    for (size_t i = 0; i < slots; ++i)
        formation["slots"].push_back({{"id", id * 100 + static_cast<int64_t>(i)},
                                      {"x", -4.0 + 0.8 * i},
                                      {"y", i == 0 ? -6 : 0}});
    return formation;
}

// A small assets folder that passes every check; each case breaks one thing.
struct FixtureAssets {
    Json designs = Json::parse(R"({"editions": [
        {"edition": 22, "name": "VORN 22", "layout": {"big": {"photo": [0.5, 0.4, 0.8, 0.5]}},
         "designs": [{"id": 2201, "name": "Gold", "base": ["#E8C05A"], "frame": 3}]},
        {"edition": 23, "name": "VORN 23", "layout": {"big": {"photo": [0.5, 0.4, 0.8, 0.5]}},
         "designs": [{"id": 2301, "name": "Night", "base": ["#0E1528"]}]}]})");
    Json styles = Json::parse(R"({"editions": [
        {"edition": 22, "defaultChemestryStyleId": 22001, "styles": [
            {"id": 22001, "name": "Balanced", "icon": "star", "color": "#8A94A6"},
            {"id": 22002, "name": "Clinical", "icon": "target", "color": "#D64545"}]},
        {"edition": 23, "defaultChemestryStyleId": 23001, "styles": [
            {"id": 23001, "name": "Balanced", "icon": "star", "color": "#8A94A6"}]}]})");
    Json formations{{"pitch", {{"width", 10.8}, {"height", 15}}},
                    {"defaultTacticId", 1},
                    {"formations", {Formation(1, "4-4-2", 11), Formation(2, "4-3-3", 11)}}};
    // The shipped themes are sound; cases break a copy.
    Json themes =
        Json::parse(test::ReadFileBytes(TOLLAVEX_SOURCE_DIR "/assets/themes/themes.json"));

    void WriteTo(const std::filesystem::path& folder) const {
        for (const char* sub : {"cards", "formations", "flags", "sounds", "themes"})
            std::filesystem::create_directories(folder / sub);
        test::WriteFileBytes(folder / "cards/designs.json", designs.dump());
        test::WriteFileBytes(folder / "cards/chemistry_styles.json", styles.dump());
        test::WriteFileBytes(folder / "formations/formations.json", formations.dump());
        test::WriteFileBytes(folder / "themes/themes.json", themes.dump());
        for (const char* flag : {"france.png", "cote-d-ivoire.png"})
            test::WriteFileBytes(folder / "flags" / flag, "png");
        test::WriteFileBytes(folder / "sounds/button_press.wav", "RIFF");
    }
};

class AdminAssets : public ::testing::Test {
  protected:
    AdminResult Run(const FixtureAssets& fixture, std::vector<std::string> args) {
        std::filesystem::remove_all(assets());
        fixture.WriteTo(assets());
        args.insert(args.begin(), {"assets", "--assets-dir", assets().string()});
        return test::RunAdmin(args, scratch.Path());
    }
    std::filesystem::path assets() const { return scratch.Path() / "assets"; }

    test::TempFolder scratch;
};

bool HasProblem(const Json& json, const std::string& fragment) {
    for (const auto& problem : json["problems"])
        if (problem.get<std::string>().find(fragment) != std::string::npos)
            return true;
    return false;
}

TEST_F(AdminAssets, ARepeatedIdAndATenSlotFormationFailAndAreBothNamed) {
    FixtureAssets fixture;
    fixture.styles["editions"][0]["styles"][1]["id"] = 22001;
    fixture.formations["formations"][1] = Formation(2, "4-3-2", 10);

    const AdminResult text = Run(fixture, {});
    EXPECT_EQ(text.exitStatus, 1);
    EXPECT_NE(text.out.find("problem: chemistry style id 22001 repeats"), std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("problem: formation 4-3-2 (id 2) has 10 slots, not 11"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.err.find("2 problems"), std::string::npos) << text.err;

    const AdminResult json = Run(fixture, {"--json"});
    EXPECT_EQ(json.exitStatus, 1);
    const Json report = Json::parse(json.out);
    EXPECT_EQ(report["problems"].size(), 2u) << report["problems"];
    EXPECT_TRUE(HasProblem(report, "chemistry style id 22001 repeats"));
    EXPECT_TRUE(HasProblem(report, "4-3-2 (id 2) has 10 slots"));
    EXPECT_EQ(report["formations"][1], Json({{"id", 2}, {"label", "4-3-2"}, {"slots", 10}}));
}

TEST_F(AdminAssets, ACleanFolderIsListedInFull) {
    const AdminResult result = Run(FixtureAssets{}, {"--json"});
    ASSERT_EQ(result.exitStatus, 0) << result.err << result.out;
    const Json report = Json::parse(result.out);
    EXPECT_EQ(report["editions"], Json::parse(R"([
        {"edition": 22, "name": "VORN 22", "designs": [{"id": 2201, "name": "Gold"}],
         "styles": [{"id": 22001, "name": "Balanced"}, {"id": 22002, "name": "Clinical"}]},
        {"edition": 23, "name": "VORN 23", "designs": [{"id": 2301, "name": "Night"}],
         "styles": [{"id": 23001, "name": "Balanced"}]}])"));
    EXPECT_EQ(report["flags"], Json::parse(R"([
        {"file": "cote-d-ivoire.png", "country": "Cote D Ivoire"},
        {"file": "france.png", "country": "France"}])"));
    EXPECT_EQ(report["sounds"], Json::parse(R"(["button_press.wav"])"));
    EXPECT_EQ(report["problems"], Json::array());
    EXPECT_GE(report["pitches"].get<int>(), 1);
}

TEST_F(AdminAssets, EachCatalogueFaultFails) {
    struct Case {
        const char* name;
        std::function<void(FixtureAssets&)> breakIt;
        const char* problem;
    };
    const Case cases[] = {
        {"edition without style", [](FixtureAssets& f) { f.styles["editions"].erase(1); },
         "edition VORN 23 has no chemistry style"},
        {"edition without design",
         [](FixtureAssets& f) { f.designs["editions"][1]["designs"] = Json::array(); },
         "edition VORN 23 has no card design"},
        {"design id in two editions",
         [](FixtureAssets& f) { f.designs["editions"][1]["designs"][0]["id"] = 2201; },
         "card design id 2201 repeats"},
        {"slot id in two formations",
         [](FixtureAssets& f) { f.formations["formations"][1]["slots"][4]["id"] = 105; },
         "slot id 105 repeats"},
        {"formation id twice", [](FixtureAssets& f) { f.formations["formations"][1]["id"] = 1; },
         "formation id 1 repeats"},
        {"default formation missing", [](FixtureAssets& f) { f.formations["defaultTacticId"] = 9; },
         "default formation 9 is none of the formations"},
        {"default style of another edition",
         [](FixtureAssets& f) { f.styles["editions"][1]["defaultChemestryStyleId"] = 22001; },
         "default chemistry style 22001 is none of its styles"},
        {"unreadable designs file", [](FixtureAssets& f) { f.designs = "not an object"; },
         "has no \"editions\" array"},
        {"theme without a slot's colour",
         [](FixtureAssets& f) { f.themes["themes"][1]["colors"].erase("overlay"); },
         "theme \"Daylight\" has no colour for slot \"overlay\""},
        {"hint text too faint",
         [](FixtureAssets& f) { f.themes["themes"][0]["colors"]["textMuted"] = "#3A4152"; },
         "theme Night: textMuted on panelLight has a contrast of"},
        {"slot the interface paints with left out",
         [](FixtureAssets& f) {
             auto& ids = f.themes["itemIds"];
             ids.erase(std::find(ids.begin(), ids.end(), "danger"));
             for (auto& theme : f.themes["themes"])
                 theme["colors"].erase("danger");
             f.themes["textOnBackground"].erase(4);
         },
         "the interface paints with slot \"danger\""},
        {"photo window too small for the big card",
         [](FixtureAssets& f) { f.designs["editions"][1]["layout"]["big"]["photo"][3] = 0.3; },
         "design 2301 Night: the big photo window is under 45 % of the card's height"},
        {"effect the painters do not know",
         [](FixtureAssets& f) {
             f.designs["editions"][0]["designs"][0]["effects"] =
                 Json::parse(R"([{"kind": "fog"}])");
         },
         "design 2201: kind 'fog' is none of the known"},
        {"typeface that is not installed",
         [](FixtureAssets& f) {
             f.designs["editions"][0]["layout"]["big"]["name"] = {{"font", "No Such Face Sans"}};
         },
         "font 'No Such Face Sans' is not installed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FixtureAssets fixture;
        c.breakIt(fixture);
        const AdminResult result = Run(fixture, {"--json"});
        EXPECT_EQ(result.exitStatus, 1);
        EXPECT_TRUE(HasProblem(Json::parse(result.out), c.problem)) << result.out;
    }
}

TEST_F(AdminAssets, FlagsWithoutOrWithTheSameCountryAreWarnedAbout) {
    FixtureAssets fixture;
    fixture.WriteTo(assets());
    test::WriteFileBytes(assets() / "flags/123.png", "png");
    test::WriteFileBytes(assets() / "flags/france-2.png", "png");
    const AdminResult result =
        test::RunAdmin({"assets", "--json", "--assets-dir", assets().string()}, scratch.Path());
    EXPECT_EQ(result.exitStatus, 0) << "flag names only warn";
    const std::set<std::string> warnings = Json::parse(result.out)["warnings"];
    EXPECT_EQ(warnings, (std::set<std::string>{
                            "flag 123.png gives no country name",
                            "flags france.png and france-2.png both give the country 'France'"}));
}

TEST_F(AdminAssets, TheShippedAssetsPass) {
    const AdminResult result = test::RunAdmin({"assets", "--json"}, scratch.Path());
    ASSERT_EQ(result.exitStatus, 0) << result.err << result.out;
    const Json report = Json::parse(result.out);
    ASSERT_EQ(report["editions"].size(), 3u);
    for (const Json& edition : report["editions"]) {
        EXPECT_TRUE(edition["edition"].is_number_integer());
        EXPECT_TRUE(edition["name"].is_string());
        EXPECT_FALSE(edition["designs"].empty());
        EXPECT_GE(edition["styles"].size(), 12u);
        for (const char* list : {"designs", "styles"})
            for (const Json& entry : edition[list]) {
                EXPECT_TRUE(entry["id"].is_number_integer());
                EXPECT_TRUE(entry["name"].is_string());
            }
    }
    EXPECT_GE(report["formations"].size(), 12u);
    for (const Json& formation : report["formations"]) {
        EXPECT_TRUE(formation["id"].is_number_integer());
        EXPECT_TRUE(formation["label"].is_string());
        EXPECT_EQ(formation["slots"], 11);
    }
    EXPECT_TRUE(report["flags"].is_array());
    for (const Json& flag : report["flags"]) {
        EXPECT_TRUE(flag["file"].is_string());
        EXPECT_TRUE(flag["country"].is_string());
    }
    EXPECT_TRUE(report["pitches"].is_number_integer());
    EXPECT_TRUE(report["sounds"].is_array());
    ASSERT_EQ(report["themes"].size(), 3u);
    for (const Json& theme : report["themes"])
        EXPECT_GE(theme["lowestContrast"].get<double>(), 4.5) << theme;
    EXPECT_EQ(report["problems"], Json::array());
}

}  // namespace
}  // namespace tollavex
