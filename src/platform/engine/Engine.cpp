#include "platform/engine/Engine.h"

#include <algorithm>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/PictureHeap.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

namespace {

template <typename Fn>
void Guarded(const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
}

}  // namespace

Engine::Engine(EngineOptions options)
    : options(options),
      context(std::make_shared<MainThreadContext>()),
      scenes(*this),
      startTime(std::chrono::steady_clock::now()),
      lastFrameTime(startTime) {
    SynchronizationContext::SetCurrent(context);
    FrameScheduler::SetCurrent(&scheduler);
    KeepPictureMemoryForReuse();
}

Engine::~Engine() {
    DrainPendingWork();
    // Tear down every scene so components see OnDisable and OnDestroy.
    while (!scenes.loaded.empty())
        scenes.DoUnload(*scenes.loaded.front());
    {
        Scene& kept = *scenes.keptScene;
        kept.unloading = true;
        for (auto& o : std::vector(kept.objects))
            for (auto& c : std::vector(o->components))
                c->RunDestroy();
        kept.objects.clear();
    }
    BackgroundPool::Instance().WaitIdle();
    context->RunPending();
    scheduler.DestroyWaitingTasks();
    context->Close();
    FrameScheduler::SetCurrent(nullptr);
    SynchronizationContext::SetCurrent(nullptr);
}

void Engine::DrainPendingWork(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        BackgroundPool::Instance().WaitIdle();
        if (context->PendingCount() == 0 && scheduler.UnguardedWaiterCount() == 0 &&
            BackgroundPool::Instance().IsIdle())
            return;
        Step();
        // Waits are often for the app's own threads (the reference tables): as in RunUntil.
        if (context->PendingCount() == 0)
            BackgroundPool::Instance().WaitQuietFor(std::chrono::milliseconds(5));
    }
    Log::Warning("Engine stopped with work still pending");
}

void Engine::Step() {
    auto now = std::chrono::steady_clock::now();
    double measured = std::chrono::duration<double>(now - lastFrameTime).count();
    lastFrameTime = now;
    time.deltaTime =
        options.fixedDeltaTime ? *options.fixedDeltaTime : std::min(measured, options.maxDeltaTime);
    if (time.frameCount > 0 || options.fixedDeltaTime)
        time.time += time.deltaTime;
    time.frameCount += 1;
    time.realtimeSinceStartup = std::chrono::duration<double>(now - startTime).count();

    context->RunPending();

    for (auto& h : std::vector(hooks))
        if (!h.render)
            Guarded("Input", h.hook);

    auto components = SnapshotComponents();
    for (auto& c : components) {
        if (c->isEnabledNow && !c->started && !c->destroyed)
            Guarded("Start", [&] { c->RunStart(); });
    }
    for (auto& c : components) {
        if (c->isEnabledNow && c->started && !c->destroyed)
            Guarded("Update", [&] { c->RunUpdate(); });
    }

    scheduler.RunRoutines(time.frameCount, time.time);

    for (auto& c : components) {
        if (c->isEnabledNow && c->started && !c->destroyed)
            Guarded("LateUpdate", [&] { c->RunLateUpdate(); });
    }

    for (auto& h : std::vector(hooks))
        if (h.render)
            Guarded("Render", h.hook);

    scheduler.RunEndOfFrame();

    for (auto& c : components)
        c->ReapRoutines();

    RunDestructionPoint();
    if (scenes.HasPendingOperations()) {
        scenes.ProcessPending();
        // What a freshly loaded scene destroyed while waking (a losing manager copy) goes now,
        // before it sees a frame.
        RunDestructionPoint();
    }
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Step();
}

bool Engine::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        Step();
        // Frames cost next to nothing headless: give background work a moment to land, so
        // a frame budget means the same on a busy machine.
        if (context->PendingCount() == 0)
            BackgroundPool::Instance().WaitQuietFor(std::chrono::milliseconds(5));
    }
    return done();
}

std::vector<std::shared_ptr<Component>> Engine::SnapshotComponents() const {
    std::vector<std::shared_ptr<Component>> out;
    for (Scene* scene : scenes.AllScenes())
        for (auto& o : scene->objects)
            for (auto& c : o->components)
                out.push_back(c);
    return out;
}

void Engine::Destroy(SceneObject& object) {
    if (object.destroyRequested)
        return;
    object.destroyRequested = true;
    objectsToDestroy.push_back(object.weak_from_this());
}

void Engine::Destroy(Component& component) {
    if (component.destroyRequested)
        return;
    component.destroyRequested = true;
    componentsToDestroy.push_back(component.weak_from_this());
}

void Engine::RunDestructionPoint() {
    // Destroy handlers may ask for more destruction; that waits for the next frame's point.
    auto components = std::move(componentsToDestroy);
    componentsToDestroy.clear();
    for (auto& weak : components) {
        auto c = weak.lock();
        if (!c || !c->owner)
            continue;
        c->RunDestroy();
        auto& list = c->owner->components;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
    }
    auto objects = std::move(objectsToDestroy);
    objectsToDestroy.clear();
    for (auto& weak : objects)
        if (auto o = weak.lock())
            DestroyNow(*o);
}

void Engine::DestroyNow(SceneObject& object) {
    auto keepAlive = object.shared_from_this();
    std::vector<SceneObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->GetTransform().GetChildren())
            subtree.push_back(&child->GetSceneObject());
    for (SceneObject* o : subtree)
        for (auto& c : std::vector(o->components))
            c->RunDestroy();
    object.GetTransform().DetachFromParent();
    auto taken = object.GetScene().TakeSubtree(object);
    taken.clear();
}

SceneObject& Engine::Instantiate(const ObjectTemplate& factory, Scene& scene, Transform* parent) {
    ActivationScope scope(*this);
    return factory(scene, parent);
}

int Engine::AddInputHook(Hook hook) {
    hooks.push_back({nextHookId, false, std::move(hook)});
    return nextHookId++;
}

int Engine::AddRenderHook(Hook hook) {
    hooks.push_back({nextHookId, true, std::move(hook)});
    return nextHookId++;
}

void Engine::RemoveHook(int id) {
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](auto& h) { return h.id == id; }),
                hooks.end());
}

void Engine::SetApplicationFocus(bool hasFocus) {
    for (auto& c : SnapshotComponents())
        if (c->isEnabledNow)
            Guarded("Focus", [&] { c->RunFocus(hasFocus); });
}

Engine::ActivationScope::ActivationScope(Engine& engine) : engine(engine) {
    ++engine.activationDepth;
}

Engine::ActivationScope::~ActivationScope() {
    if (--engine.activationDepth == 0)
        engine.FlushDeferredActivations();
}

void Engine::DeferActivation(Component& component) {
    deferredActivations.push_back(component.weak_from_this());
}

void Engine::FlushDeferredActivations() {
    while (!deferredActivations.empty()) {
        auto batch = std::move(deferredActivations);
        deferredActivations.clear();
        for (auto& weak : batch)
            if (auto c = weak.lock())
                Guarded("Awake", [&] { c->RefreshEnabledState(); });
    }
}

void Destroy(SceneObject& object) {
    object.GetEngine().Destroy(object);
}
void Destroy(Component& component) {
    component.GetEngine().Destroy(component);
}

}  // namespace tollavex
