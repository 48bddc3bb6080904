#include "motion/animators/LookAtTransform.h"

#include "motion/math/VectorMath.h"

namespace tollavex {

void LookAtTransform::Update() {
    const Transform* target = targetTransform.Get();
    if (!target)
        return;
    Transform& own = GetTransform();
    const Vector3 forward = target->GetPosition() - own.GetPosition();
    if (VectorMath::Normalized(forward) == Vector3{})
        return;
    own.SetRotation(VectorMath::LookRotation(forward, {0, 1, 0}));
}

}  // namespace tollavex
