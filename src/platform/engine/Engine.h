#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/FrameScheduler.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/ObjectTemplate.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/SynchronizationContext.h"

namespace tollavex {

class Component;
class SceneObject;

struct EngineOptions {
    // Every frame stands for exactly this many seconds (tests, scripted runs).
    std::optional<double> fixedDeltaTime;
    // Longest frame time counted after a stall.
    double maxDeltaTime = 0.1;
};

// The frame loop, headless. Construct on the main thread; one engine per thread.
//
// One frame: posted callbacks → input → Start → Update → routines → LateUpdate → render →
// end-of-frame waits → destruction → pending scene loads.
class Engine {
  public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    SceneManager& Scenes() { return scenes; }
    const FrameTime& Time() const { return time; }
    MainThreadContext& Context() { return *context; }
    FrameScheduler& Scheduler() { return scheduler; }

    void Step();
    void RunFrames(int count);
    // Steps until `done` holds (checked before each frame); false when maxFrames ran out.
    // Between frames it waits briefly for background work.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }

    // Destroyed at this frame's destruction point; still present until then.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);

    SceneObject& Instantiate(const ObjectTemplate& factory, Scene& scene,
                             Transform* parent = nullptr);

    // Phase hooks for the layers above the core (input, drawing).
    using Hook = std::function<void()>;
    int AddInputHook(Hook hook);
    int AddRenderHook(Hook hook);
    void RemoveHook(int id);

    void SetApplicationFocus(bool hasFocus);

    // One service object per type, attached by the layers above the core (the drawing layer's
    // screen, for example); the engine does not own them.
    template <typename T>
    void SetService(T* service) {
        if (service)
            services[std::type_index(typeid(T))] = service;
        else
            services.erase(std::type_index(typeid(T)));
    }
    template <typename T>
    T* GetService() const {
        auto it = services.find(std::type_index(typeid(T)));
        return it == services.end() ? nullptr : static_cast<T*>(it->second);
    }

    // While alive, new components wait with Awake and OnEnable until the outermost scope ends,
    // so builders can set fields first.
    class ActivationScope {
      public:
        explicit ActivationScope(Engine& engine);
        ~ActivationScope();
        ActivationScope(const ActivationScope&) = delete;
        ActivationScope& operator=(const ActivationScope&) = delete;

      private:
        Engine& engine;
    };
    bool IsActivationDeferred() const { return activationDepth > 0; }
    void DeferActivation(Component& component);

    // Runs frames until no background work, posted callback or waiting task is left (bounded).
    void DrainPendingWork(int maxFrames = 600);

  private:
    std::vector<std::shared_ptr<Component>> SnapshotComponents() const;
    void RunDestructionPoint();
    void DestroyNow(SceneObject& object);
    void FlushDeferredActivations();

    struct HookEntry {
        int id;
        bool render;
        Hook hook;
    };

    EngineOptions options;
    std::shared_ptr<MainThreadContext> context;
    FrameScheduler scheduler;
    SceneManager scenes;
    FrameTime time;
    std::chrono::steady_clock::time_point startTime;
    std::chrono::steady_clock::time_point lastFrameTime;
    std::vector<HookEntry> hooks;
    int nextHookId = 1;
    std::vector<std::weak_ptr<SceneObject>> objectsToDestroy;
    std::vector<std::weak_ptr<Component>> componentsToDestroy;
    int activationDepth = 0;
    std::vector<std::weak_ptr<Component>> deferredActivations;
    bool quitRequested = false;
    std::unordered_map<std::type_index, void*> services;
};

// Engine-object destruction from anywhere that holds the object.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace tollavex
