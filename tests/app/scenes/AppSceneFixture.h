#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "cloud/PlatformSavedGameSync.h"
#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Scene.h"
#include "platform/services/AppPaths.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/gameservices/GameServicesFolder.h"
#include "scenes/AppRuntime.h"
#include "support/SceneSearch.h"
#include "support/TemporaryFolder.h"

namespace tollavex::scene_test {

using test::FindInScene;

// The app as the desktop program runs it, headless, with data, preferences and game services
// of the test's own. The game services answer at once and know a signed-in player, as a phone
// with an account does, so no sign-in question covers the screens.
class AppSceneTest : public ::testing::Test {
  protected:
    static constexpr const char* TEST_PLAYER = "Test Player";

    void SetUp() override {
        Singleton::Clear();
        PlatformSavedGameSync::ForgetSavedGameMetadata();
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(dataFolder.Path());
        previousPreferences = PreferenceStore::Default().FilePath();
        PreferenceStore::Default().SetFilePath(dataFolder / "preferences.json");
        AudioDevice::ConfigureDefault({.silent = true});
        GameServicesFolder(servicesFolder.Path()).StorePlayer(TEST_PLAYER);
        app = std::make_unique<AppRuntime>(RuntimeOptions());
    }
    // The app's run: fixed frames, and game services in the test's own folder.
    AppRuntime::Options RuntimeOptions() const {
        return AppRuntime::Options{.fixedDeltaTime = 1.0 / 60.0,
                                   .gameServices = AppRuntime::GameServicesSetup{
                                       .folder = servicesFolder.Path(), .answerDelay = {}}};
    }
    void TearDown() override {
        app.reset();
        Singleton::Clear();
        PreferenceStore::Default().SetFilePath(previousPreferences);
        AppPaths::SetPersistentDataPath(previousDataPath);
    }

    Engine& GetEngine() { return app->GetEngine(); }
    // Steps frames until `done` holds; false after `maxFrames`, though never before
    // MIN_WAIT of wall-clock time: the app's own worker threads (the tables load on one) do not
    // keep pace with frames on a loaded machine.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        const auto start = std::chrono::steady_clock::now();
        if (GetEngine().RunUntil(done, maxFrames))
            return true;
        while (std::chrono::steady_clock::now() - start < MIN_WAIT) {
            if (GetEngine().RunUntil(done, 1))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    static constexpr std::chrono::seconds MIN_WAIT{60};
    std::filesystem::path DataPath(const std::string& relative) const {
        return std::filesystem::path(dataFolder.Path()) / relative;
    }

    test::TemporaryFolder dataFolder;
    test::TemporaryFolder servicesFolder;
    std::string previousDataPath;
    std::string previousPreferences;
    std::unique_ptr<AppRuntime> app;
};

}  // namespace tollavex::scene_test
