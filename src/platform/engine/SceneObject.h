#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Transform.h"

namespace tollavex {

class Engine;
class Scene;

// A named object in a scene: active flag, layer, transform and owned components.
// Created through Scene::CreateObject; owned by its scene.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    int layer = 0;

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }
    Engine& GetEngine() const;

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyRequested() const { return destroyRequested; }
    bool IsUnloading() const;

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(component);
        return ref;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        return out;
    }
    // Depth first, this object first; inactive objects only with includeInactive.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(*this, includeInactive, out);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() {
        for (Transform* t = &transform; t; t = t->GetParent())
            if (auto* c = t->GetSceneObject().GetComponent<T>())
                return c;
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& GetAllComponents() const { return components; }
    std::shared_ptr<SceneObject> SharedFromThis() { return shared_from_this(); }

    // Index among the root objects of its scene.
    int RootIndex() const;

  private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class SceneManager;

    template <typename T>
    static void CollectInChildren(SceneObject& o, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !o.ActiveInHierarchy())
            return;
        for (auto* c : o.GetComponents<T>())
            out.push_back(c);
        for (Transform* child : o.transform.GetChildren())
            CollectInChildren<T>(child->GetSceneObject(), includeInactive, out);
    }

    void Attach(std::shared_ptr<Component> component);
    void OnParentChanged();
    void RefreshSubtree();

    Scene* scene;
    Transform transform;
    bool activeSelf = true;
    bool destroyRequested = false;
    std::vector<std::shared_ptr<Component>> components;
};

}  // namespace tollavex
