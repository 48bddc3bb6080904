#pragma once

// The whole app, headless, for the benchmarks that drive it as a fan does (card saves, the
// editor's frames): a data folder of their own, a silent sound device, the main scene with its
// data loaded.

#include <filesystem>

#include "cards/editor/AddEditCardSceneManager.h"
#include "core/data/DataController.h"
#include "core/singleton/SceneName.h"
#include "core/singleton/Singleton.h"
#include "input/sceneutils/ComponentUtils.h"
#include "platform/audio/AudioDevice.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/services/AppPaths.h"

namespace tollavex::bench {

// A fresh data folder and a silent device; call before the app runtime is made.
inline void PrepareHeadlessApp(const std::filesystem::path& data) {
    std::filesystem::remove_all(data);
    AppPaths::SetPersistentDataPath(data.string());
    Log::SetPrintLevel(LogLevel::Error);
    AudioDevice::ConfigureDefault({.silent = true});
}

// Loads the main scene and runs it until its data is in; false when that never happens.
inline bool LoadMainScene(Engine& engine) {
    engine.Scenes().LoadScene(SceneName::MAIN);
    return engine.RunUntil(
        [] {
            auto* controller = Singleton::GetFirst<DataController>();
            return controller && controller->IsInitialized();
        },
        6000);
}

// The card editor of the loaded editor scene; none while there is none.
inline AddEditCardSceneManager* FindEditor(Engine& engine) {
    Scene* scene = engine.Scenes().GetSceneByName(SceneName::ADD_EDIT_CARD);
    if (!scene)
        return nullptr;
    const auto found =
        ComponentUtils::FindComponentsOfTypeInScene<AddEditCardSceneManager>(*scene, true);
    return found.empty() ? nullptr : found.front();
}

}  // namespace tollavex::bench
