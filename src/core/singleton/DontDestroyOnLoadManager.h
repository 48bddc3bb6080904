#pragma once

#include <variant>
#include <vector>

#include "core/singleton/SingletonEntry.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

// Keeps objects across scene loads and destroys them on request. Itself registered through a
// SingletonEntry; the entries of the other singletons hand themselves to it.
class DontDestroyOnLoadManager : public Component, public SingletonEntry::Listener {
  public:
    // A scene object, or a component whose scene object is kept.
    using KeptObject = std::variant<WeakRef<SceneObject>, WeakRef<Component>>;

    // Its own entry; set up with the object, not read here.
    WeakRef<SingletonEntry> singletonEntry;

    // Everything handed to Add and not yet removed, in order.
    const std::vector<KeptObject>& Objects() const { return objects; }

    void Add(SceneObject& object);
    void Add(Component& component);
    // Destroys the object at the next destruction point and forgets it.
    void Remove(SceneObject& object);
    void Remove(Component& component);
    // Destroys every object in list order and empties the list.
    void Clear();

    void OnSingletonReady(bool /*isActiveSingleton*/) override {}

  private:
    void Keep(SceneObject& carrier, KeptObject object);
    void Forget(const KeptObject& object);

    std::vector<KeptObject> objects;
};

}  // namespace tollavex
