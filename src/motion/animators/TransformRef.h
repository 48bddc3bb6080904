#pragma once

#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

// A weak handle to another object's transform; reads as none once that object is destroyed.
class TransformRef {
  public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform& transform) : owner(transform.GetSceneObject()) {}
    TransformRef(Transform* transform) {
        if (transform)
            owner = WeakRef<SceneObject>(transform->GetSceneObject());
    }

    Transform* Get() const {
        SceneObject* object = owner.Get();
        return object ? &object->GetTransform() : nullptr;
    }
    Transform* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    friend bool operator==(const TransformRef& a, const TransformRef& b) {
        return a.Get() == b.Get();
    }

  private:
    WeakRef<SceneObject> owner;
};

}  // namespace tollavex
