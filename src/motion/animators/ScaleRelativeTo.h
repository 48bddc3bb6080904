#pragma once

#include "motion/animators/TransformRef.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Keeps its object's local scale a multiple of another object's: x and y scaled by their
// factors, z copied.
class ScaleRelativeTo : public Component {
  public:
    TransformRef relativeToTransform;
    float scaleX = 1;
    float scaleY = 1;

  protected:
    void Update() override;
};

}  // namespace tollavex
