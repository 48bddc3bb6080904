#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

class Engine;
class SceneObject;
class Transform;

// One loaded instance of a scene: the objects its builder made and those created in it since.
class Scene {
  public:
    Scene(Engine& engine, std::string name, int handle);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    int GetHandle() const { return handle; }
    Engine& GetEngine() const { return engine; }
    bool IsUnloading() const { return unloading; }

    // A new active object, at the root or under `parent` (which must be in this scene).
    SceneObject& CreateObject(std::string objectName, Transform* parent = nullptr);
    std::vector<SceneObject*> GetRootObjects() const;
    const std::vector<std::shared_ptr<SceneObject>>& GetAllObjects() const { return objects; }
    // An object by path from a root: "Root/Child/Grandchild".
    SceneObject* Find(std::string_view path) const;

  private:
    friend class Engine;
    friend class SceneManager;
    friend class SceneObject;

    // Moves `object` and its subtree into this scene.
    void Adopt(SceneObject& object);
    std::vector<std::shared_ptr<SceneObject>> TakeSubtree(SceneObject& root);

    Engine& engine;
    std::string name;
    int handle;
    bool unloading = false;
    std::vector<std::shared_ptr<SceneObject>> objects;
};

}  // namespace tollavex
