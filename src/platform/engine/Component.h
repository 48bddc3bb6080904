#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Routine.h"

namespace tollavex {

class Engine;
class SceneObject;
class Transform;

using RoutineId = uint64_t;

// Behaviour attached to a scene object, driven by the engine's lifecycle moments.
// Accessors of the owner are valid from Awake on, not in the constructor.
class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& GetSceneObject() const { return *owner; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, on an object active in the hierarchy, and not yet destroyed.
    bool IsActiveAndEnabled() const { return isEnabledNow; }
    bool IsDestroyed() const { return destroyed; }
    bool HasAwoken() const { return awoken; }

    // Runs the routine to its first wait now; it is stopped when the component is destroyed
    // or its object deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    size_t RunningRoutineCount() const;

    std::shared_ptr<Component> SharedFromThis() { return shared_from_this(); }

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

  private:
    friend class SceneObject;
    friend class Engine;
    friend class SceneManager;

    void RefreshEnabledState();
    void RunStart();
    void RunUpdate() { Update(); }
    void RunLateUpdate() { LateUpdate(); }
    void RunFocus(bool focus) { OnApplicationFocus(focus); }
    void RunDestroy();
    void ReapRoutines();

    struct RunningRoutine {
        RoutineId id;
        Routine routine;
    };

    SceneObject* owner = nullptr;
    bool enabled = true;
    bool isEnabledNow = false;
    bool awoken = false;
    bool started = false;
    bool destroyed = false;
    bool destroyRequested = false;
    std::vector<RunningRoutine> routines;
    RoutineId nextRoutineId = 1;
};

}  // namespace tollavex
