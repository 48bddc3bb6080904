#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/data/DataController.h"
#include "core/data/ReferenceTableFixtures.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "settings/themes/ThemeGraphicBehaviour.h"
#include "settings/themes/ThemeManager.h"
#include "support/TemporaryFolder.h"

namespace tollavex::theme_test {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};

// Three themes of two slots, the second the default, ("back", "text"), a theme manager and a data
// controller that has loaded a tiny world and the saved record of the test's own data folder.
class ThemeSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(dataFolder.Path());
    }
    void TearDown() override {
        Singleton::Clear();
        AppPaths::SetPersistentDataPath(previousDataPath);
    }

    // The data controller loads; the manager waits for it.
    ThemeManager& CreateManager() {
        using namespace reference_fixtures;
        Engine::ActivationScope scope(engine);
        Scene& kept = engine.Scenes().GetKeptScene();
        data = &kept.CreateObject("DataController").AddComponent<DataController>();
        const TableTexts texts;
        data->malePlayersCSV = Shared(texts.malePlayers);
        data->femalePlayersCSV = Shared(texts.femalePlayers);
        data->maleTeamsCSV = Shared(texts.maleTeams);
        data->femaleTeamsCSV = Shared(texts.femaleTeams);
        data->maleCoachesCSV = Shared(texts.maleCoaches);
        data->femaleCoachesCSV = Shared(texts.femaleCoaches);
        Singleton::Add("DataController", *data);
        manager = &kept.CreateObject("ThemeManager").AddComponent<ThemeManager>();
        manager->preferences = &preferences;
        manager->itemIds = {"back", "text"};
        // The default is not the first, so that falling back to it shows.
        manager->themes = {{"Night", false, {RED, GREY}},
                           {"Day", true, {GREEN, GREY}},
                           {"Pitch", false, {BLUE, GREY}}};
        Singleton::Add("ThemeManager", *manager);
        return *manager;
    }

    // A saved record holding only `themeIndex`, for the controller to load.
    void StoreThemeIndex(int index) {
        reference_fixtures::WriteText(dataFolder / "savedData",
                                      "{\"themeIndex\": " + std::to_string(index) + "}");
    }

    // An interface image on its own object, themed with `slot`.
    Image& ThemedImage(const std::string& name, const std::string& slot, Color initial = GREY) {
        Engine::ActivationScope scope(engine);
        SceneObject& object = engine.Scenes().GetKeptScene().CreateObject(name);
        Image& image = object.AddComponent<Image>();
        image.color = initial;
        object.AddComponent<ThemeGraphicBehaviour>().id = slot;
        return image;
    }

    void Initialize() {
        data->Init();
        ASSERT_TRUE(
            reference_fixtures::StepUntil(engine, [&] { return manager->IsInitialized(); }));
    }

    test::TemporaryFolder dataFolder;
    PreferenceStore preferences{dataFolder / "preferences.json"};
    std::string previousDataPath;
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    DataController* data = nullptr;
    ThemeManager* manager = nullptr;
};

}  // namespace tollavex::theme_test
