#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Task.h"

namespace tollavex {

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}
Engine& Component::GetEngine() const {
    return owner->GetEngine();
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    if (destroyed || !owner)
        return;
    bool objectActive = owner->ActiveInHierarchy() && !owner->IsUnloading();
    bool shouldBeEnabled = enabled && objectActive;
    if (shouldBeEnabled == isEnabledNow && (awoken || !objectActive))
        return;
    Engine& engine = owner->GetEngine();
    if (objectActive && !awoken) {
        if (engine.IsActivationDeferred()) {
            engine.DeferActivation(*this);
            return;
        }
        awoken = true;
        Awake();
        if (destroyed)
            return;
        shouldBeEnabled = enabled && owner->ActiveInHierarchy();
    }
    if (shouldBeEnabled && !isEnabledNow) {
        isEnabledNow = true;
        OnEnable();
    } else if (!shouldBeEnabled && isEnabledNow) {
        isEnabledNow = false;
        OnDisable();
    }
    if (!objectActive)
        StopAllRoutines();
}

void Component::RunStart() {
    started = true;
    Start();
}

void Component::RunDestroy() {
    if (destroyed)
        return;
    if (isEnabledNow) {
        isEnabledNow = false;
        OnDisable();
    }
    destroyed = true;
    if (awoken)
        OnDestroy();
    StopAllRoutines();
}

RoutineId Component::StartRoutine(Routine routine) {
    if (destroyed || !routine.IsValid())
        return 0;
    RoutineId id = nextRoutineId++;
    routines.push_back({id, std::move(routine)});
    // Resume through the id: the routine may start or stop others while it runs.
    for (auto& r : routines) {
        if (r.id == id) {
            Routine& started = r.routine;
            started.Resume();
            break;
        }
    }
    ReapRoutines();
    return id;
}

void Component::StopRoutine(RoutineId id) {
    auto it = std::find_if(routines.begin(), routines.end(), [&](auto& r) { return r.id == id; });
    if (it == routines.end())
        return;
    // Move out first: destroying the frame may run destructors that touch this list.
    Routine dying = std::move(it->routine);
    routines.erase(it);
}

void Component::StopAllRoutines() {
    auto dying = std::move(routines);
    routines.clear();
}

size_t Component::RunningRoutineCount() const {
    return std::count_if(routines.begin(), routines.end(),
                         [](const RunningRoutine& r) { return !r.routine.IsDone(); });
}

void Component::ReapRoutines() {
    for (auto it = routines.begin(); it != routines.end();) {
        if (it->routine.IsDone()) {
            if (auto error = it->routine.Error())
                Log::Error("Routine failed: " + detail::DescribeError(error));
            it = routines.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace tollavex
