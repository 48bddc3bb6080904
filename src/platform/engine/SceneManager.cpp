#include "platform/engine/SceneManager.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

SceneManager::SceneManager(Engine& engine)
    : engine(engine), keptScene(std::make_unique<Scene>(engine, "DontDestroyOnLoad", 0)) {}

SceneManager::~SceneManager() = default;

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    builders[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    pending.push_back({OpKind::Single, name});
}

void SceneManager::LoadSceneAdditive(const std::string& name) {
    pending.push_back({OpKind::Additive, name});
}

void SceneManager::UnloadScene(Scene& scene) {
    pending.push_back({OpKind::Unload, scene.GetName(), scene.GetHandle()});
}

std::vector<Scene*> SceneManager::GetLoadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : loaded)
        out.push_back(s.get());
    return out;
}

std::vector<Scene*> SceneManager::AllScenes() const {
    std::vector<Scene*> out{keptScene.get()};
    for (auto& s : loaded)
        out.push_back(s.get());
    return out;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
    for (auto& s : loaded)
        if (s->GetName() == name)
            return s.get();
    return nullptr;
}

void SceneManager::KeepAcrossLoads(SceneObject& object) {
    keptScene->Adopt(object.GetTransform().Root().GetSceneObject());
}

void SceneManager::ProcessPending() {
    auto ops = std::move(pending);
    pending.clear();
    for (auto& op : ops) {
        switch (op.kind) {
            case OpKind::Single:
                DoLoad(op.name, false);
                break;
            case OpKind::Additive:
                DoLoad(op.name, true);
                break;
            case OpKind::Unload: {
                auto it = std::find_if(loaded.begin(), loaded.end(),
                                       [&](auto& s) { return s->GetHandle() == op.handle; });
                if (it != loaded.end())
                    DoUnload(**it);
                break;
            }
        }
    }
}

void SceneManager::DoLoad(const std::string& name, bool additive) {
    auto builder = builders.find(name);
    if (builder == builders.end()) {
        Log::Error("Scene not found: " + name);
        return;
    }
    if (!additive) {
        while (!loaded.empty())
            DoUnload(*loaded.front());
    }
    loaded.push_back(std::make_unique<Scene>(engine, name, nextHandle++));
    Scene& scene = *loaded.back();
    if (!additive || !activeScene)
        activeScene = &scene;
    {
        Engine::ActivationScope scope(engine);
        builder->second(scene);
    }
    for (auto& listener : sceneLoaded)
        listener(scene);
}

void SceneManager::DoUnload(Scene& scene) {
    scene.unloading = true;
    auto objects = scene.objects;  // handlers may create or destroy objects meanwhile
    for (auto& o : objects)
        for (auto& c : std::vector(o->components))
            c->RunDestroy();
    auto it =
        std::find_if(loaded.begin(), loaded.end(), [&](auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> dying = std::move(*it);
    loaded.erase(it);
    if (activeScene == &scene)
        activeScene = loaded.empty() ? nullptr : loaded.front().get();
    dying->objects.clear();
}

}  // namespace tollavex
