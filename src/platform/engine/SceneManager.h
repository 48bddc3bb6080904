#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tollavex {

class Engine;
class Scene;
class SceneObject;

using SceneBuilder = std::function<void(Scene&)>;

// Scenes by name. Loads and unloads are queued and take effect at the end of the frame.
class SceneManager {
  public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return builders.count(name) > 0; }

    // Replaces every loaded scene; objects kept across loads stay. Unknown names are logged.
    void LoadScene(const std::string& name);
    void LoadSceneAdditive(const std::string& name);
    void UnloadScene(Scene& scene);

    Scene* GetActiveScene() const { return activeScene; }
    std::vector<Scene*> GetLoadedScenes() const;
    Scene* GetSceneByName(const std::string& name) const;
    // The scene that holds the objects kept across loads.
    Scene& GetKeptScene() { return *keptScene; }
    // Keeps the root of `object` across scene loads.
    void KeepAcrossLoads(SceneObject& object);
    bool HasPendingOperations() const { return !pending.empty(); }

    // Called with each scene right after its builder ran.
    std::vector<std::function<void(Scene&)>> sceneLoaded;

  private:
    friend class Engine;
    enum class OpKind { Single, Additive, Unload };
    struct Op {
        OpKind kind;
        std::string name;
        int handle = 0;
    };

    void ProcessPending();
    void DoLoad(const std::string& name, bool additive);
    void DoUnload(Scene& scene);
    std::vector<Scene*> AllScenes() const;

    Engine& engine;
    std::map<std::string, SceneBuilder> builders;
    std::unique_ptr<Scene> keptScene;
    std::vector<std::unique_ptr<Scene>> loaded;
    Scene* activeScene = nullptr;
    std::vector<Op> pending;
    int nextHandle = 1;
};

}  // namespace tollavex
