#pragma once

// Finding the app's components in its loaded scenes, for the end-to-end tests and the drill's
// child program.

#include <vector>

#include "input/sceneutils/ComponentUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace tollavex::test {

// The first component of type T in the loaded scene of that name, inactive objects included.
template <typename T>
T* FindInScene(Engine& engine, const char* sceneName) {
    Scene* scene = engine.Scenes().GetSceneByName(sceneName);
    if (!scene)
        return nullptr;
    const std::vector<T*> found = ComponentUtils::FindComponentsOfTypeInScene<T>(*scene, true);
    return found.empty() ? nullptr : found.front();
}

}  // namespace tollavex::test
