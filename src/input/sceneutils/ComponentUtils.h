#pragma once

#include <span>
#include <unordered_set>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

// Finds the components of a type T on whole hierarchies: an object and its descendants,
// depth first, the object first. Inactive objects are skipped unless `includeInactive`.
class ComponentUtils {
  public:
    ComponentUtils() = delete;

    template <typename T>
    static std::vector<T*> FindComponentsOfTypeInObject(SceneObject& sceneObject,
                                                        bool includeInactive) {
        return sceneObject.GetComponentsInChildren<T>(includeInactive);
    }

    // Concatenated in list order; empty slots are skipped.
    template <typename T>
    static std::vector<T*> FindComponentsOfTypeInObjects(std::span<SceneObject* const> sceneObjects,
                                                         bool includeInactive) {
        std::vector<T*> out;
        for (SceneObject* object : sceneObjects)
            if (object)
                Append(out, FindComponentsOfTypeInObject<T>(*object, includeInactive));
        return out;
    }

    template <typename T>
    static std::vector<T*> FindComponentsOfTypeInScene(Scene& scene, bool includeInactive) {
        return FindComponentsOfTypeInObjects<T>(scene.GetRootObjects(), includeInactive);
    }

    // Over the objects listed by the keeper of objects across scene loads; empty when no
    // keeper is registered. An object listed twice, or below another listed one, counts once.
    template <typename T>
    static std::vector<T*> FindComponentsOfTypeInDontDestroyOnLoad(bool includeInactive) {
        std::vector<T*> out;
        std::unordered_set<T*> seen;
        for (SceneObject* object : KeptSceneObjects())
            for (T* component : FindComponentsOfTypeInObject<T>(*object, includeInactive))
                if (seen.insert(component).second)
                    out.push_back(component);
        return out;
    }

    // The active scene, then the kept objects (inactive ones always included).
    template <typename T>
    static std::vector<T*> FindComponentsOfTypeInActiveScene(SceneManager& scenes,
                                                             bool includeInactive) {
        std::vector<T*> out;
        if (Scene* active = scenes.GetActiveScene())
            out = FindComponentsOfTypeInScene<T>(*active, includeInactive);
        Append(out, FindComponentsOfTypeInDontDestroyOnLoad<T>(true));
        return out;
    }

    // Every loaded scene in load order, then the kept objects (inactive ones always included).
    template <typename T>
    static std::vector<T*> FindComponentsOfTypeInAllScenes(SceneManager& scenes,
                                                           bool includeInactive) {
        std::vector<T*> out;
        for (Scene* scene : scenes.GetLoadedScenes())
            Append(out, FindComponentsOfTypeInScene<T>(*scene, includeInactive));
        Append(out, FindComponentsOfTypeInDontDestroyOnLoad<T>(true));
        return out;
    }

  private:
    // The live scene objects of the keeper's list, in list order, each once.
    static std::vector<SceneObject*> KeptSceneObjects();

    template <typename T>
    static void Append(std::vector<T*>& out, const std::vector<T*>& more) {
        out.insert(out.end(), more.begin(), more.end());
    }
};

}  // namespace tollavex
