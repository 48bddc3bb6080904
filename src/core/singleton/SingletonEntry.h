#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

// Registers one long-lived component in the Singleton registry as its object is created.
// The first registration under a key wins and is kept across scene loads; a later copy loses
// and takes its scene object down with it. At most one per scene object.
class SingletonEntry : public Component {
  public:
    // Implemented by a registered component that wants to know whether it won.
    class Listener {
      public:
        virtual ~Listener() = default;
        virtual void OnSingletonReady(bool isActiveSingleton) = 0;
    };

    ~SingletonEntry() override;

    // The registry key; when empty, the bare type name of `entry`, written back here.
    std::string key;
    // The component to register; without one the entry does nothing.
    WeakRef<Component> entry;

    // True while this entry's component is the one the registry holds.
    bool IsActiveSingleton() const { return isActiveSingleton; }

    // Frees the key at once, then hands this entry to the keeper, which destroys it.
    void RemoveSingleton();

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void RegisterSingleton();
    Routine NotifyOnSingletonReady();
    Routine AddDontDestroyOnLoad();
    Routine HandOverForRemoval();
    // Starts the waits that deactivating the object stopped.
    void ResumePendingWaits();
    void TellListener();

    bool isActiveSingleton = false;
    // Work still owed; the matching flag says whether its routine is running right now.
    bool readyPending = false;
    bool keepPending = false;
    bool removalPending = false;
    bool readyWaiting = false;
    bool keepWaiting = false;
    bool removalWaiting = false;
    RoutineId keepRoutine = 0;
    WeakRef<SceneObject> listenerObject;
};

}  // namespace tollavex
