#pragma once

#include "platform/engine/Component.h"

namespace tollavex {

// Clips everything below its object to its object's box, in drawing and in raycasts (the
// viewport of a scroll view). Its object's own graphics are not clipped by it; nested masks
// clip to where they overlap.
class RectMask : public Component {
  protected:
    void Awake() override;
};

}  // namespace tollavex
