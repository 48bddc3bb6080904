#include "input/sceneutils/TransformUtils.h"

#include <deque>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace tollavex {

Transform* TransformUtils::FindChildRecursive(Transform& parent, std::string_view name) {
    std::deque<Transform*> queue{&parent};
    while (!queue.empty()) {
        Transform* current = queue.front();
        queue.pop_front();
        if (current->GetSceneObject().name == name)
            return current;
        for (Transform* child : current->GetChildren())
            queue.push_back(child);
    }
    return nullptr;
}

Vector2 TransformUtils::GetTotalScale(const Transform& transform) {
    Vector2 total{1, 1};
    for (const Transform* t = &transform; t; t = t->GetParent()) {
        total.x *= t->localScale.x;
        total.y *= t->localScale.y;
    }
    return total;
}

}  // namespace tollavex
