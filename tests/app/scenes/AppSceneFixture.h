#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Scene.h"
#include "platform/services/AppPaths.h"
#include "scenes/AppRuntime.h"
#include "support/TemporaryFolder.h"

namespace tollavex::scene_test {

// The first component of type T in the loaded scene of that name, inactive objects included.
template <typename T>
T* FindInScene(Engine& engine, const char* sceneName) {
    Scene* scene = engine.Scenes().GetSceneByName(sceneName);
    if (!scene)
        return nullptr;
    const std::vector<T*> found = ComponentUtils::FindComponentsOfTypeInScene<T>(*scene, true);
    return found.empty() ? nullptr : found.front();
}

// The app as the desktop program runs it, headless, with a data folder of the test's own.
class AppSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Singleton::Clear();
        previousDataPath = AppPaths::PersistentDataPath();
        AppPaths::SetPersistentDataPath(dataFolder.Path());
        AudioDevice::ConfigureDefault({.silent = true});
        app = std::make_unique<AppRuntime>(AppRuntime::Options{.fixedDeltaTime = 1.0 / 60.0});
    }
    void TearDown() override {
        app.reset();
        Singleton::Clear();
        AppPaths::SetPersistentDataPath(previousDataPath);
    }

    Engine& GetEngine() { return app->GetEngine(); }
    // Steps frames until `done` holds; fails the test after `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        return GetEngine().RunUntil(done, maxFrames);
    }
    std::filesystem::path DataPath(const std::string& relative) const {
        return std::filesystem::path(dataFolder.Path()) / relative;
    }

    test::TemporaryFolder dataFolder;
    std::string previousDataPath;
    std::unique_ptr<AppRuntime> app;
};

}  // namespace tollavex::scene_test
