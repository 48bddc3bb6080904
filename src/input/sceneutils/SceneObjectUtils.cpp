#include "input/sceneutils/SceneObjectUtils.h"

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

namespace {

// Stops at the first match when `firstOnly`.
bool Collect(std::string_view name, SceneObject& object, bool firstOnly,
             std::vector<SceneObject*>& out) {
    if (object.name == name) {
        out.push_back(&object);
        if (firstOnly)
            return true;
    }
    for (Transform* child : object.GetTransform().GetChildren()) {
        SceneObject& childObject = child->GetSceneObject();
        if (!childObject.ActiveSelf())
            continue;
        if (Collect(name, childObject, firstOnly, out))
            return true;
    }
    return false;
}

// Below an object that is inactive in the hierarchy nothing is active.
void Search(std::string_view name, SceneObject& start, bool firstOnly,
            std::vector<SceneObject*>& out) {
    if (start.ActiveInHierarchy()) {
        Collect(name, start, firstOnly, out);
    } else if (start.name == name) {
        out.push_back(&start);
    }
}

}  // namespace

SceneObject* SceneObjectUtils::FindSceneObjectByName(std::string_view name,
                                                     std::span<SceneObject* const> sceneObjects) {
    for (SceneObject* object : sceneObjects)
        if (object && object->name == name)
            return object;
    return nullptr;
}

SceneObject* SceneObjectUtils::FindSceneObjectRecursivelyByName(std::string_view name,
                                                                SceneObject& sceneObject) {
    std::vector<SceneObject*> found;
    Search(name, sceneObject, true, found);
    return found.empty() ? nullptr : found.front();
}

std::vector<SceneObject*> SceneObjectUtils::FindSceneObjectsRecursivelyByName(
    std::string_view name, SceneObject& sceneObject) {
    std::vector<SceneObject*> found;
    Search(name, sceneObject, false, found);
    return found;
}

SceneObject* SceneObjectUtils::FindSceneObjectRecursivelyByName(std::string_view name,
                                                                Scene& scene) {
    for (SceneObject* root : scene.GetRootObjects())
        if (auto* found = FindSceneObjectRecursivelyByName(name, *root))
            return found;
    return nullptr;
}

SceneObject* SceneObjectUtils::FindSceneObjectRecursivelyByName(std::string_view name,
                                                                SceneManager& scenes) {
    for (Scene* scene : scenes.GetLoadedScenes())
        if (auto* found = FindSceneObjectRecursivelyByName(name, *scene))
            return found;
    return nullptr;
}

void SceneObjectUtils::SetActive(const WeakRef<SceneObject>& object, bool active) {
    if (SceneObject* target = object.Get())
        target->SetActive(active);
}

}  // namespace tollavex
