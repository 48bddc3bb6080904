#pragma once

#include <limits>

#include "motion/animators/TransformRef.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Keeps its object on a target's world position and angles, each axis optionally, eased by
// a smoothing rate per second and held inside limits.
class Follower : public Component {
  public:
    static constexpr float kNoLimit = std::numeric_limits<float>::max();

    Transform* GetTarget() const { return target.Get(); }
    // Takes the offsets to the new target again (see supportInitPosOffset).
    void SetTarget(Transform* newTarget);

    // Share of the remaining way covered per second; 0 sits on the target at once.
    float smoothingPos = 5;
    float smoothingAngle = 5;
    bool enabledPosX = true, enabledPosY = true, enabledPosZ = true;
    bool enabledAngleX = true, enabledAngleY = true, enabledAngleZ = true;
    // Either bound may be the larger.
    float minPosX = -kNoLimit, maxPosX = kNoLimit;
    float minPosY = -kNoLimit, maxPosY = kNoLimit;
    float minPosZ = -kNoLimit, maxPosZ = kNoLimit;
    float minAngleX = -kNoLimit, maxAngleX = kNoLimit;
    float minAngleY = -kNoLimit, maxAngleY = kNoLimit;
    float minAngleZ = -kNoLimit, maxAngleZ = kNoLimit;
    // Keep the distance (and the angle difference) to the target that there was when the
    // target was set, instead of sitting on it.
    bool supportInitPosOffset = false;
    bool supportInitAngleOffset = false;

    Vector3 GetPosOffset() const { return posOffset; }
    Vector3 GetAngleOffset() const { return angleOffset; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void TakeOffsets();
    void StepPosition(const Transform& targetTransform, float stepTime);
    void StepAngles(const Transform& targetTransform, float stepTime);

    TransformRef target;
    Vector3 posOffset{};
    Vector3 angleOffset{};
};

}  // namespace tollavex
