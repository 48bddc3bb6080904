#pragma once

#include "platform/physics2d/Collider2D.h"

namespace tollavex {

// A circle in the object's own space, centred on `offset`. A non-uniform scale stretches it
// into an ellipse, so the hit area matches a stretched drawing of it.
class CircleCollider2D : public Collider2D {
  public:
    // Zero or less makes the circle empty.
    float radius = 0.5f;

  protected:
    bool ContainsLocalPoint(Vector2 local) const override;
};

}  // namespace tollavex
