#include "platform/engine/Transform.h"

#include <algorithm>
#include <string>

#include "platform/engine/SceneObject.h"

namespace tollavex {

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent)
        return true;
    if (newParent && (newParent == this || newParent->IsChildOf(*this)))
        return false;
    Vector3 worldPos = GetPosition();
    Quaternion worldRot = GetRotation();
    Vector3 worldScale = GetLossyScale();
    DetachFromParent();
    parent = newParent;
    if (parent)
        parent->children.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->GetLossyScale() : Vector3::One();
        auto safeDiv = [](float a, float b) { return b == 0 ? 0 : a / b; };
        localScale = {safeDiv(worldScale.x, parentScale.x), safeDiv(worldScale.y, parentScale.y),
                      safeDiv(worldScale.z, parentScale.z)};
    }
    owner.OnParentChanged();
    return true;
}

void Transform::DetachFromParent() {
    if (!parent)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent = nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent)
        return owner.RootIndex();
    auto& siblings = parent->children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent)
        return;
    auto& siblings = parent->children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent)
        t = t->parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent)
        if (t == &other)
            return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : current->children) {
            if (c->owner.name == name) {
                next = c;
                break;
            }
        }
        if (!next)
            return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Matrix4x4 Transform::LocalToWorldMatrix() const {
    Matrix4x4 local = LocalMatrix();
    return parent ? parent->LocalToWorldMatrix() * local : local;
}

Vector3 Transform::GetPosition() const {
    return parent ? parent->LocalToWorldMatrix().MultiplyPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    localPosition = parent ? parent->WorldToLocalMatrix().MultiplyPoint(world) : world;
}

Quaternion Transform::GetRotation() const {
    return parent ? parent->GetRotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
    localRotation = parent ? parent->GetRotation().Inverse() * world : world;
}

Vector3 Transform::GetLossyScale() const {
    return parent ? Scale(parent->GetLossyScale(), localScale) : localScale;
}

}  // namespace tollavex
