#pragma once

#include <vector>

#include "platform/physics2d/Collider2D.h"

namespace tollavex {

// A closed polygon in the object's own space (the last point joins the first), moved by
// `offset`. Self-intersecting outlines follow the even-odd rule. Fewer than three points
// make it empty.
class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vector2> points;

  protected:
    bool ContainsLocalPoint(Vector2 local) const override;
};

}  // namespace tollavex
