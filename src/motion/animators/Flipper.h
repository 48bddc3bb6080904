#pragma once

#include <vector>

#include "motion/animators/TransformRef.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Mirrors a set of objects by negating their local scale on the axes whose flags are set.
// Each axis follows its own flag: switching a flag on mirrors that axis, switching it off
// mirrors it back.
class Flipper : public Component {
  public:
    std::vector<TransformRef> flippables;
    bool flipX = false;
    bool flipY = false;
    bool flipZ = false;

  protected:
    void Update() override;

  private:
    bool lastFlipX = false;
    bool lastFlipY = false;
    bool lastFlipZ = false;
};

}  // namespace tollavex
