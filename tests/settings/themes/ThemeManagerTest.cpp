#include "settings/themes/ThemeManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "settings/themes/ThemeTestScene.h"

namespace tollavex::theme_test {
namespace {

class ThemeManagerTest : public ThemeSceneTest {};

struct StoredIndexCase {
    std::optional<int> stored;
    int shown;
};

class ThemeIndexRangeTest : public ThemeSceneTest,
                            public ::testing::WithParamInterface<StoredIndexCase> {};

TEST_P(ThemeIndexRangeTest, ShowsTheStoredThemeOrTheDefaultWhenItNamesNone) {
    if (GetParam().stored)
        StoreThemeIndex(*GetParam().stored);
    CreateManager();
    Initialize();
    EXPECT_EQ(manager->ActiveThemeIndex(), GetParam().shown);
    EXPECT_EQ(data->SavedData().ThemeIndex(), GetParam().shown) << "what the next save writes";
}

INSTANTIATE_TEST_SUITE_P(StoredIndexes, ThemeIndexRangeTest,
                         ::testing::Values(StoredIndexCase{std::nullopt, 0}, StoredIndexCase{2, 2},
                                           StoredIndexCase{0, 0}, StoredIndexCase{3, 1},
                                           StoredIndexCase{-1, 1}, StoredIndexCase{2147483647, 1}),
                         [](const auto& info) {
                             const auto& stored = info.param.stored;
                             if (!stored)
                                 return std::string("NoRecord");
                             return (*stored < 0 ? "Minus" : "Stored") +
                                    std::to_string(std::abs(static_cast<long>(*stored)));
                         });

TEST_F(ThemeManagerTest, SwitchingRecoloursEveryElementThenSavesAndTells) {
    CreateManager();
    Image& early = ThemedImage("Early", "back");
    Image& gone = ThemedImage("Gone", "back");
    EXPECT_EQ(early.color, GREEN) << "the default theme until the stored one is loaded";
    Initialize();
    EXPECT_EQ(early.color, RED);

    engine.Destroy(gone.GetSceneObject());
    engine.Step();
    int themeChanges = 0;
    Color seenInCallback;
    manager->OnThemeChanged = [&] {
        ++themeChanges;
        seenInCallback = early.color;
    };
    int indexWrites = 0;
    data->SavedData().OnThemeIndexChanged = [&](int32_t) { ++indexWrites; };

    manager->SetNextActiveTheme();
    EXPECT_EQ(early.color, GREEN);
    EXPECT_EQ(seenInCallback, GREEN) << "told after the elements took their colours";
    EXPECT_EQ(data->SavedData().ThemeIndex(), 1);

    manager->SetActiveTheme(1);
    EXPECT_EQ(themeChanges, 1) << "the active theme again changes nothing";
    EXPECT_EQ(indexWrites, 1) << "and saves nothing";

    manager->SetActiveTheme(2);
    manager->SetNextActiveTheme();
    EXPECT_EQ(manager->ActiveThemeIndex(), 0) << "after the last theme comes the first";
    EXPECT_EQ(early.color, RED);

    manager->SetActiveTheme(1);
    Image& late = ThemedImage("Late", "back");
    engine.Step();
    EXPECT_EQ(late.color, GREEN) << "an element made later takes the theme of the moment";
    EXPECT_TRUE(reference_fixtures::StepUntil(
        engine, [&] { return std::filesystem::exists(dataFolder / "savedData"); }));
}

TEST_F(ThemeManagerTest, StartsInTheThemeLastChosenUntilTheRecordSaysOtherwise) {
    StoreThemeIndex(0);
    preferences.SetInt(ThemeManager::STARTING_THEME_PREFS_KEY, 2);
    CreateManager();
    Image& early = ThemedImage("Early", "back");
    EXPECT_EQ(early.color, BLUE);
    Initialize();
    EXPECT_EQ(early.color, RED) << "the saved record decides";

    manager->SetActiveTheme(1);
    EXPECT_EQ(PreferenceStore(dataFolder / "preferences.json")
                  .GetInt(ThemeManager::STARTING_THEME_PREFS_KEY),
              1);
}

TEST_F(ThemeManagerTest, AnElementHiddenBeforeTheManagerIsReadyIsColouredWhenShown) {
    CreateManager();
    Image& hidden = ThemedImage("Hidden", "back");
    engine.Step();
    hidden.GetSceneObject().SetActive(false);
    Initialize();
    manager->SetActiveTheme(2);
    hidden.GetSceneObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(hidden.color, BLUE);
    manager->SetActiveTheme(0);
    EXPECT_EQ(hidden.color, RED) << "and follows later changes";
}

TEST_F(ThemeManagerTest, AnUnknownSlotKeepsItsColourAndSaysSoAtEveryChange) {
    CreateManager();
    Initialize();
    LogCapture log;
    Image& odd = ThemedImage("Odd", "bakc", BLUE);
    engine.Step();
    manager->SetNextActiveTheme();
    EXPECT_EQ(odd.color, BLUE);
    size_t errors = 0;
    for (const LogEntry& entry : log.Entries())
        if (entry.message == "[ThemeBehaviour] Could not find theme id \"bakc\" on Odd")
            ++errors;
    EXPECT_EQ(errors, 2u);
}

// Rows built while the app runs (the game services' lists) wake their behaviour before its
// slot is given: that is no fault, and the slot is followed from then on.
TEST_F(ThemeManagerTest, ASlotGivenAfterTheBehaviourWokeIsNoFaultAndIsFollowed) {
    CreateManager();
    Initialize();
    LogCapture log;
    SceneObject& object = engine.Scenes().GetKeptScene().CreateObject("Row");
    Image& row = object.AddComponent<Image>();
    object.AddComponent<ThemeGraphicBehaviour>().id = "back";
    engine.Step();
    for (const LogEntry& entry : log.Entries())
        EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
    manager->SetActiveTheme(2);
    EXPECT_EQ(row.color, BLUE);
}

TEST_F(ThemeManagerTest, AnElementWithoutAGraphicSaysSoOnceAndIgnoresColours) {
    CreateManager();
    Initialize();
    LogCapture log;
    {
        Engine::ActivationScope scope(engine);
        engine.Scenes()
            .GetKeptScene()
            .CreateObject("Bare")
            .AddComponent<ThemeGraphicBehaviour>()
            .id = "back";
    }
    engine.Step();
    manager->SetNextActiveTheme();
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Bare"));
}

TEST_F(ThemeManagerTest, TheFirstOfTwoEqualSlotIdsGivesTheColour) {
    CreateManager();
    manager->itemIds = {"back", "back"};
    manager->themes[0].themeColors = {GREEN, BLUE};
    Initialize();
    Color color;
    EXPECT_TRUE(manager->GetItemColor("back", color));
    EXPECT_EQ(color, GREEN);
    EXPECT_FALSE(manager->GetItemColor("Back", color)) << "ids match exactly";
    EXPECT_EQ(color, Color::White());
}

}  // namespace
}  // namespace tollavex::theme_test
