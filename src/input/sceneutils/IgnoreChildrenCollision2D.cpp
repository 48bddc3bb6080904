#include "input/sceneutils/IgnoreChildrenCollision2D.h"

#include "platform/engine/SceneObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Physics2D.h"

namespace tollavex {

void IgnoreChildrenCollision2D::Awake() {
    RefreshColliders();
}

void IgnoreChildrenCollision2D::RefreshColliders() {
    colliders.clear();
    for (Collider2D* c : GetSceneObject().GetComponentsInChildren<Collider2D>(false))
        colliders.emplace_back(*c);
    // Without this, colliders found now would keep their old state until `ignore` flips.
    appliedIgnore.reset();
}

void IgnoreChildrenCollision2D::Update() {
    if (appliedIgnore == ignore)
        return;
    for (const auto& a : colliders)
        for (const auto& b : colliders)
            if (a && b && a != b)
                Physics2D::IgnoreCollision(*a, *b, ignore);
    appliedIgnore = ignore;
}

}  // namespace tollavex
