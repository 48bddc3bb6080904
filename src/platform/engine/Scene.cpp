#include "platform/engine/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "platform/engine/SceneObject.h"

namespace tollavex {

Scene::Scene(Engine& engine, std::string name, int handle)
    : engine(engine), name(std::move(name)), handle(handle) {}

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    auto object = std::make_shared<SceneObject>(*this, std::move(objectName));
    objects.push_back(object);
    if (parent)
        object->GetTransform().SetParent(parent, false);
    return *object;
}

std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> roots;
    for (auto& o : objects)
        if (!o->GetTransform().GetParent())
            roots.push_back(o.get());
    return roots;
}

SceneObject* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto* root : GetRootObjects()) {
        if (root->name != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root;
        if (Transform* t = root->GetTransform().Find(path.substr(slash + 1)))
            return &t->GetSceneObject();
    }
    return nullptr;
}

std::vector<std::shared_ptr<SceneObject>> Scene::TakeSubtree(SceneObject& root) {
    std::unordered_set<SceneObject*> members;
    std::vector<SceneObject*> stack{&root};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        members.insert(o);
        for (Transform* c : o->GetTransform().GetChildren())
            stack.push_back(&c->GetSceneObject());
    }
    std::vector<std::shared_ptr<SceneObject>> taken;
    auto keep = std::stable_partition(objects.begin(), objects.end(),
                                      [&](auto& o) { return !members.count(o.get()); });
    taken.assign(std::make_move_iterator(keep), std::make_move_iterator(objects.end()));
    objects.erase(keep, objects.end());
    return taken;
}

void Scene::Adopt(SceneObject& object) {
    Scene& from = object.GetScene();
    if (&from == this)
        return;
    for (auto& o : from.TakeSubtree(object)) {
        o->scene = this;
        objects.push_back(std::move(o));
    }
}

}  // namespace tollavex
