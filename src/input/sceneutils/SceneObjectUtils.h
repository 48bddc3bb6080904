#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/WeakRef.h"

namespace tollavex {

class Scene;
class SceneManager;
class SceneObject;

// Searches for scene objects by name (compared exactly).
//
// The recursive searches look at the starting object itself whatever its state, then depth
// first in sibling order through its descendants that are active in the hierarchy; an
// inactive descendant is skipped together with everything below it.
class SceneObjectUtils {
  public:
    SceneObjectUtils() = delete;

    // The first element with that name; empty slots are skipped.
    static SceneObject* FindSceneObjectByName(std::string_view name,
                                              std::span<SceneObject* const> sceneObjects);

    static SceneObject* FindSceneObjectRecursivelyByName(std::string_view name,
                                                         SceneObject& sceneObject);
    static std::vector<SceneObject*> FindSceneObjectsRecursivelyByName(std::string_view name,
                                                                       SceneObject& sceneObject);
    // Over the scene's root objects in order.
    static SceneObject* FindSceneObjectRecursivelyByName(std::string_view name, Scene& scene);
    // Over every loaded scene in load order.
    static SceneObject* FindSceneObjectRecursivelyByName(std::string_view name,
                                                         SceneManager& scenes);

    // Shows or hides the object when it is still there; an object gone meanwhile is skipped.
    static void SetActive(const WeakRef<SceneObject>& object, bool active);
};

}  // namespace tollavex
