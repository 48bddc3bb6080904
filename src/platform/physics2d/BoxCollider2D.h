#pragma once

#include "platform/physics2d/Collider2D.h"

namespace tollavex {

// An axis-aligned rectangle in the object's own space, centred on `offset`.
class BoxCollider2D : public Collider2D {
  public:
    // Width and height; a side of zero or less makes the box empty.
    Vector2 size{1, 1};

  protected:
    bool ContainsLocalPoint(Vector2 local) const override;
};

}  // namespace tollavex
