#include "motion/animators/Follower.h"

#include <algorithm>

#include "motion/math/MathUtils.h"
#include "motion/math/VectorMath.h"
#include "platform/engine/Engine.h"

namespace tollavex {

void Follower::SetTarget(Transform* newTarget) {
    target = newTarget;
    TakeOffsets();
}

void Follower::Awake() {
    TakeOffsets();
}

void Follower::TakeOffsets() {
    const Transform* targetTransform = target.Get();
    const Transform& own = GetTransform();
    posOffset = supportInitPosOffset && targetTransform
                    ? own.GetPosition() - targetTransform->GetPosition()
                    : Vector3{};
    angleOffset = supportInitAngleOffset && targetTransform
                      ? VectorMath::EulerAngles(own.GetRotation()) -
                            VectorMath::EulerAngles(targetTransform->GetRotation())
                      : Vector3{};
}

void Follower::Update() {
    const Transform* targetTransform = target.Get();
    if (!targetTransform)
        return;
    const auto stepTime = static_cast<float>(GetEngine().Time().deltaTime);
    StepPosition(*targetTransform, stepTime);
    StepAngles(*targetTransform, stepTime);
}

void Follower::StepPosition(const Transform& targetTransform, float stepTime) {
    if (!enabledPosX && !enabledPosY && !enabledPosZ)
        return;
    const Vector3 current = GetTransform().GetPosition();
    const Vector3 aim = targetTransform.GetPosition() + posOffset;
    Vector3 desired{enabledPosX ? aim.x : current.x, enabledPosY ? aim.y : current.y,
                    enabledPosZ ? aim.z : current.z};
    if (smoothingPos != 0)
        desired =
            VectorMath::Lerp(current, desired, std::clamp(stepTime * smoothingPos, 0.0f, 1.0f));
    if (enabledPosX)
        desired.x = MathUtils::ClampValue(desired.x, minPosX, maxPosX);
    if (enabledPosY)
        desired.y = MathUtils::ClampValue(desired.y, minPosY, maxPosY);
    if (enabledPosZ)
        desired.z = MathUtils::ClampValue(desired.z, minPosZ, maxPosZ);
    GetTransform().SetPosition(desired);
}

void Follower::StepAngles(const Transform& targetTransform, float stepTime) {
    if (!enabledAngleX && !enabledAngleY && !enabledAngleZ)
        return;
    const Vector3 current = VectorMath::EulerAngles(GetTransform().GetRotation());
    const Vector3 aim = VectorMath::EulerAngles(targetTransform.GetRotation()) + angleOffset;
    Vector3 desired{enabledAngleX ? aim.x : current.x, enabledAngleY ? aim.y : current.y,
                    enabledAngleZ ? aim.z : current.z};
    if (smoothingAngle != 0) {
        // Part of the short way round: from 350° towards 10° the angle grows through 360°.
        const float share = std::clamp(stepTime * smoothingAngle, 0.0f, 1.0f);
        desired = {current.x + VectorMath::DeltaAngle(current.x, desired.x) * share,
                   current.y + VectorMath::DeltaAngle(current.y, desired.y) * share,
                   current.z + VectorMath::DeltaAngle(current.z, desired.z) * share};
    }
    if (enabledAngleX)
        desired.x = MathUtils::ClampValue(desired.x, minAngleX, maxAngleX);
    if (enabledAngleY)
        desired.y = MathUtils::ClampValue(desired.y, minAngleY, maxAngleY);
    if (enabledAngleZ)
        desired.z = MathUtils::ClampValue(desired.z, minAngleZ, maxAngleZ);
    GetTransform().SetRotation(VectorMath::Euler(desired));
}

}  // namespace tollavex
