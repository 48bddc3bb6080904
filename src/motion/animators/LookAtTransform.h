#pragma once

#include "motion/animators/TransformRef.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Turns its object every frame so that its forward (+z) axis points at a target, with the
// world's up as up. A target on the object's own position leaves the rotation alone.
class LookAtTransform : public Component {
  public:
    Transform* GetTargetTransform() const { return targetTransform.Get(); }
    void SetTargetTransform(Transform* target) { targetTransform = target; }

  protected:
    void Update() override;

  private:
    TransformRef targetTransform;
};

}  // namespace tollavex
