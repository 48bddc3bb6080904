#include "settings/themes/ThemeCatalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tollavex {
namespace {

bool Mentions(const ThemeCatalog& catalog, const std::string& fragment) {
    return std::any_of(
        catalog.problems.begin(), catalog.problems.end(),
        [&](const std::string& problem) { return problem.find(fragment) != std::string::npos; });
}

TEST(ThemeCatalogTest, ReadsSlotsThemesAndPairsInOrder) {
    const ThemeCatalog catalog = ThemeCatalog::Parse(R"({
        "itemIds": ["back", "text"],
        "textOnBackground": [{"text": "text", "on": ["back"]}],
        "themes": [
            {"name": "Dark", "defaultTheme": true, "colors": {"text": "#FFF", "back": "#000000"}},
            {"name": "Glass", "colors": {"back": "#11223380", "text": "#000000"}}
        ]})");
    ASSERT_EQ(catalog.themes.size(), 2u);
    EXPECT_EQ(catalog.themes[0].name, "Dark");
    EXPECT_TRUE(catalog.themes[0].defaultTheme);
    EXPECT_FALSE(catalog.themes[1].defaultTheme);
    EXPECT_EQ(catalog.themes[0].themeColors[0], Color::Black()) << "colours follow itemIds";
    EXPECT_EQ(catalog.themes[1].themeColors[0], Color::FromBytes(0x11, 0x22, 0x33, 0x80));
    ASSERT_EQ(catalog.textOnBackground.size(), 1u);
    // The see-through background of the second theme is the one fault.
    ASSERT_EQ(catalog.problems.size(), 1u) << catalog.problems.front();
    EXPECT_TRUE(Mentions(catalog, "see-through"));
}

TEST(ThemeCatalogTest, NamesEveryFaultAndLeavesIncompleteThemesOut) {
    struct Case {
        const char* json;
        const char* fragment;
        size_t themesKept;
    };
    const Case cases[] = {
        {R"({"itemIds": ["a", "b"], "themes": [{"name": "T", "defaultTheme": true,
             "colors": {"a": "#000000"}}]})",
         "has no colour for slot \"b\"", 0},
        {R"({"itemIds": ["a"], "themes": [{"name": "T", "defaultTheme": true,
             "colors": {"a": "black"}}]})",
         "unreadable colour for \"a\"", 0},
        {R"({"itemIds": ["a"], "themes": [{"name": "T", "defaultTheme": true,
             "colors": {"a": "#000000", "z": "#000000"}}]})",
         "\"z\", which is not a slot", 1},
        {R"({"itemIds": ["a", "a"], "themes": [{"name": "T", "defaultTheme": true,
             "colors": {"a": "#000000"}}]})",
         "listed twice", 1},
        {R"({"itemIds": ["a"], "themes": [{"name": "T", "colors": {"a": "#000000"}}]})",
         "exactly one theme must be the default, not 0", 1},
        {R"({"itemIds": ["a"], "textOnBackground": [{"text": "a", "on": ["q"]}],
             "themes": [{"name": "T", "defaultTheme": true, "colors": {"a": "#000000"}}]})",
         "\"q\" under the text slot \"a\" is not a slot", 1},
        {R"({"itemIds": ["a"], "themes": []})", "has no themes", 0},
        {"[1, 2]", "not a JSON object", 0},
    };
    for (const Case& c : cases) {
        const ThemeCatalog catalog = ThemeCatalog::Parse(c.json);
        EXPECT_TRUE(Mentions(catalog, c.fragment)) << c.json;
        EXPECT_EQ(catalog.themes.size(), c.themesKept) << c.json;
    }
}

TEST(ThemeCatalogTest, ContrastRunsFromOneToTwentyOneAndFindsEachThemesWorstPair) {
    EXPECT_NEAR(ThemeCatalog::ContrastRatio(Color::White(), Color::Black()), 21.0, 1e-9);
    EXPECT_NEAR(ThemeCatalog::ContrastRatio(Color::Black(), Color::White()), 21.0, 1e-9);
    EXPECT_NEAR(ThemeCatalog::ContrastRatio(Color::FromBytes(119, 119, 119), Color::White()), 4.48,
                0.01);

    const ThemeCatalog catalog = ThemeCatalog::Parse(R"({
        "itemIds": ["back", "text", "hint"],
        "textOnBackground": [{"text": "text", "on": ["back"]}, {"text": "hint", "on": ["back"]}],
        "themes": [{"name": "T", "defaultTheme": true,
                    "colors": {"back": "#FFFFFF", "text": "#000000", "hint": "#777777"}}]})");
    const auto lowest = catalog.LowestContrasts();
    ASSERT_EQ(lowest.size(), 1u);
    EXPECT_EQ(lowest[0].pair.text, "hint");
    EXPECT_LT(lowest[0].ratio, ThemeCatalog::MIN_TEXT_CONTRAST);
}

}  // namespace
}  // namespace tollavex
