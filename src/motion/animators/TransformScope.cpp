#include "motion/animators/TransformScope.h"

#include "motion/math/VectorMath.h"
#include "platform/engine/Transform.h"

namespace tollavex {

Vector3 GetPositionIn(const Transform& transform, TransformScope scope) {
    return scope == TransformScope::GLOBAL ? transform.GetPosition() : transform.localPosition;
}

void SetPositionIn(Transform& transform, TransformScope scope, Vector3 position) {
    if (scope == TransformScope::GLOBAL)
        transform.SetPosition(position);
    else
        transform.localPosition = position;
}

Vector3 GetEulerAnglesIn(const Transform& transform, TransformScope scope) {
    return VectorMath::EulerAngles(scope == TransformScope::GLOBAL ? transform.GetRotation()
                                                                   : transform.localRotation);
}

void SetEulerAnglesIn(Transform& transform, TransformScope scope, Vector3 angles) {
    const Quaternion rotation = VectorMath::Euler(angles);
    if (scope == TransformScope::GLOBAL)
        transform.SetRotation(rotation);
    else
        transform.localRotation = rotation;
}

}  // namespace tollavex
