#include "core/singleton/DontDestroyOnLoadManager.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"

namespace tollavex {

void DontDestroyOnLoadManager::Add(SceneObject& object) {
    Keep(object, WeakRef<SceneObject>(object));
}

void DontDestroyOnLoadManager::Add(Component& component) {
    Keep(component.GetSceneObject(), WeakRef<Component>(component));
}

void DontDestroyOnLoadManager::Remove(SceneObject& object) {
    Destroy(object);
    Forget(WeakRef<SceneObject>(object));
}

void DontDestroyOnLoadManager::Remove(Component& component) {
    Destroy(component);
    Forget(WeakRef<Component>(component));
}

void DontDestroyOnLoadManager::Clear() {
    auto dying = std::exchange(objects, {});
    for (const KeptObject& object : dying)
        std::visit(
            [](const auto& ref) {
                if (auto* target = ref.Get())
                    Destroy(*target);
            },
            object);
}

void DontDestroyOnLoadManager::Keep(SceneObject& carrier, KeptObject object) {
    carrier.GetEngine().Scenes().KeepAcrossLoads(carrier);
    // Listed once, so one Remove forgets it.
    if (std::find(objects.begin(), objects.end(), object) == objects.end())
        objects.push_back(std::move(object));
}

void DontDestroyOnLoadManager::Forget(const KeptObject& object) {
    std::erase(objects, object);
}

}  // namespace tollavex
