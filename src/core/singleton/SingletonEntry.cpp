#include "core/singleton/SingletonEntry.h"

#include <memory>
#include <typeinfo>

#include "core/singleton/DontDestroyOnLoadManager.h"
#include "core/singleton/Singleton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/engine/RunningFlag.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

namespace {

bool IsKeeperRegistered() {
    return Singleton::GetFirst<DontDestroyOnLoadManager>() != nullptr;
}

}  // namespace

SingletonEntry::~SingletonEntry() {
    // The routines' flags live in this object: end the routines while the flags still exist.
    StopAllRoutines();
}

void SingletonEntry::Awake() {
    auto entries = GetSceneObject().GetComponents<SingletonEntry>();
    if (!entries.empty() && entries.front() != this) {
        // A losing second entry would destroy the object the first one keeps.
        Log::Error("'" + GetSceneObject().name +
                   "' already has a SingletonEntry; extra one removed");
        GetEngine().Destroy(*this);
        return;
    }
    RegisterSingleton();
}

void SingletonEntry::OnEnable() {
    ResumePendingWaits();
}

void SingletonEntry::OnDestroy() {
    // The waiting routine ends with this entry, which is how a losing copy goes: a listener
    // still owed its answer hears it now, while it still exists.
    if (readyPending)
        TellListener();
}

void SingletonEntry::RegisterSingleton() {
    Component* component = entry.Get();
    if (!component) {
        Log::Warning("SingletonEntry on '" + GetSceneObject().name +
                     "' has no component to register");
        return;
    }
    if (key.empty())
        key = BareTypeName(typeid(*component));
    const bool won = Singleton::Add(key, entry);
    isActiveSingleton = won;

    readyPending = true;
    StartRoutine(NotifyOnSingletonReady());

    if (!won) {
        GetEngine().Destroy(GetSceneObject());
        return;
    }
    // The listener may already have let go of its registration while it was told.
    if (removalPending || IsDestroyed())
        return;
    keepPending = true;
    keepRoutine = StartRoutine(AddDontDestroyOnLoad());
}

void SingletonEntry::RemoveSingleton() {
    if (removalPending || IsDestroyed())
        return;
    // Only the holder frees the key: a losing copy must not unregister the winner.
    Component* mine = entry.Get();
    if (mine && Singleton::Get<Component>(key) == mine)
        Singleton::Remove(key);
    isActiveSingleton = false;
    if (keepPending) {
        keepPending = false;
        StopRoutine(keepRoutine);
    }
    removalPending = true;
    StartRoutine(HandOverForRemoval());
}

Routine SingletonEntry::NotifyOnSingletonReady() {
    RunningFlag running(readyWaiting);
    Component* component = entry.Get();
    if (!dynamic_cast<Listener*>(component)) {
        readyPending = false;
        co_return;
    }
    // Held while waiting, so a listener destroyed on its own is still in memory to be told.
    std::shared_ptr<Component> listener = component->SharedFromThis();
    listenerObject = component->GetSceneObject();
    // Enabled means its OnEnable has run, so a listener never hears before its own Awake.
    co_await Until{
        [&listener] { return listener->IsDestroyed() || listener->IsActiveAndEnabled(); }};
    TellListener();
}

Routine SingletonEntry::AddDontDestroyOnLoad() {
    RunningFlag running(keepWaiting);
    co_await Until{IsKeeperRegistered};
    keepPending = false;
    Singleton::GetFirst<DontDestroyOnLoadManager>()->Add(*this);
}

Routine SingletonEntry::HandOverForRemoval() {
    RunningFlag running(removalWaiting);
    co_await Until{IsKeeperRegistered};
    removalPending = false;
    Singleton::GetFirst<DontDestroyOnLoadManager>()->Remove(*this);
}

void SingletonEntry::ResumePendingWaits() {
    if (readyPending && !readyWaiting)
        StartRoutine(NotifyOnSingletonReady());
    if (keepPending && !keepWaiting)
        keepRoutine = StartRoutine(AddDontDestroyOnLoad());
    if (removalPending && !removalWaiting)
        StartRoutine(HandOverForRemoval());
}

void SingletonEntry::TellListener() {
    readyPending = false;
    Component* component = entry.Get();
    // A destroyed listener is told while its scene object still exists; once that is gone
    // there is no one left to call safely.
    if (!component || (component->IsDestroyed() && !listenerObject))
        return;
    if (auto* listener = dynamic_cast<Listener*>(component))
        listener->OnSingletonReady(isActiveSingleton);
}

}  // namespace tollavex
