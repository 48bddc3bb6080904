#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace tollavex {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& GetSceneObject() const { return owner; }

    Vector3 localPosition{};
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();

    Transform* GetParent() const { return parent; }
    // Keeps the world placement when worldPositionStays is true. A parent inside this
    // transform's own subtree is refused.
    bool SetParent(Transform* newParent, bool worldPositionStays = true);
    const std::vector<Transform*>& GetChildren() const { return children; }
    size_t GetChildCount() const { return children.size(); }
    Transform* GetChild(size_t index) const { return children.at(index); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& Root();
    bool IsChildOf(const Transform& other) const;
    // Child by name, or a path "A/B/C" below this transform.
    Transform* Find(std::string_view path) const;

    Matrix4x4 LocalMatrix() const {
        return Matrix4x4::TRS(localPosition, localRotation, localScale);
    }
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }

    Vector3 GetPosition() const;
    void SetPosition(Vector3 world);
    Quaternion GetRotation() const;
    void SetRotation(Quaternion world);
    // The scale as seen in the world (ignores shear from rotated parents).
    Vector3 GetLossyScale() const;

    Vector3 TransformPoint(Vector3 local) const {
        return LocalToWorldMatrix().MultiplyPoint(local);
    }
    Vector3 InverseTransformPoint(Vector3 world) const {
        return WorldToLocalMatrix().MultiplyPoint(world);
    }

  private:
    friend class SceneObject;
    friend class Engine;
    void DetachFromParent();

    SceneObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
};

}  // namespace tollavex
