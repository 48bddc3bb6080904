#pragma once

#include <string>
#include <vector>

#include "core/singleton/DontDestroyOnLoadManager.h"
#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex::singleton_fixtures {

// Writes every answer it hears to a list the test owns, so losers can be checked after they go.
class ReadyListener : public Component, public SingletonEntry::Listener {
  public:
    explicit ReadyListener(std::vector<bool>* heard) : heard(heard) {}
    void OnSingletonReady(bool isActiveSingleton) override { heard->push_back(isActiveSingleton); }

  private:
    std::vector<bool>* heard;
};

// Stands for a manager with state: counts the frames it has been updated in.
class FrameCounter : public ReadyListener {
  public:
    using ReadyListener::ReadyListener;
    int frames = 0;

  protected:
    void Update() override { ++frames; }
};

class PlainComponent : public Component {};

// A component of type T and a SingletonEntry for it on a new object, activated together.
template <typename T, typename... Args>
T& CreateSingleton(Scene& scene, const std::string& objectName, const std::string& key,
                   Args&&... args) {
    Engine::ActivationScope scope(scene.GetEngine());
    SceneObject& object = scene.CreateObject(objectName);
    T& component = object.AddComponent<T>(std::forward<Args>(args)...);
    auto& entry = object.AddComponent<SingletonEntry>();
    entry.key = key;
    entry.entry = component;
    return component;
}

// The keeper, registered through its own entry as the app sets it up.
inline DontDestroyOnLoadManager& CreateKeeper(Scene& scene) {
    auto& keeper = CreateSingleton<DontDestroyOnLoadManager>(scene, "DontDestroyOnLoadManager", "");
    keeper.singletonEntry = keeper.GetSceneObject().GetComponent<SingletonEntry>();
    return keeper;
}

inline SingletonEntry& EntryOf(Component& component) {
    return *component.GetSceneObject().GetComponent<SingletonEntry>();
}

}  // namespace tollavex::singleton_fixtures
