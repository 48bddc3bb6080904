#include "platform/engine/SceneObject.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace tollavex {

SceneObject::SceneObject(Scene& scene, std::string name)
    : name(std::move(name)), scene(&scene), transform(*this) {}

SceneObject::~SceneObject() {
    // Children are destroyed with their parent; only unlink what still points here.
    for (Transform* child : transform.children)
        child->parent = nullptr;
    transform.DetachFromParent();
}

Engine& SceneObject::GetEngine() const {
    return scene->GetEngine();
}

bool SceneObject::ActiveInHierarchy() const {
    for (const Transform* t = &transform; t; t = t->GetParent())
        if (!t->GetSceneObject().activeSelf)
            return false;
    return true;
}

bool SceneObject::IsUnloading() const {
    return scene->IsUnloading();
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    activeSelf = active;
    RefreshSubtree();
}

void SceneObject::RefreshSubtree() {
    // Copy: enable and disable handlers may add components or children.
    auto current = components;
    for (auto& c : current)
        c->RefreshEnabledState();
    auto children = transform.GetChildren();
    for (Transform* child : children)
        child->GetSceneObject().RefreshSubtree();
}

void SceneObject::Attach(std::shared_ptr<Component> component) {
    component->owner = this;
    components.push_back(component);
    component->RefreshEnabledState();
}

void SceneObject::OnParentChanged() {
    Transform* parent = transform.GetParent();
    if (parent && &parent->GetSceneObject().GetScene() != scene)
        parent->GetSceneObject().GetScene().Adopt(*this);
    RefreshSubtree();
}

int SceneObject::RootIndex() const {
    int index = 0;
    for (auto* root : scene->GetRootObjects()) {
        if (root == this)
            return index;
        ++index;
    }
    return -1;
}

}  // namespace tollavex
