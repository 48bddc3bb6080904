#pragma once

#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Physics2D;

// A 2D shape in the x-y plane of its object, placed by the object's full transform (position,
// rotation, scale, and those of its parents). Answers point tests only; there is no simulation.
class Collider2D : public Component {
  public:
    // Moves the shape within the object's own space.
    Vector2 offset{};

    // True when the world point lies inside or on the edge of the shape. Geometry only: it
    // does not look at the enabled or active state (Physics2D queries do).
    bool OverlapPoint(Vector2 world) const;

    // The world point in the object's own x-y plane; none when the transform flattens the
    // plane to a line or a point (a zero scale), so such a collider is never hit.
    std::optional<Vector2> WorldToLocal(Vector2 world) const;

  protected:
    // `local` is in the object's own space, offset already removed.
    virtual bool ContainsLocalPoint(Vector2 local) const = 0;

  private:
    friend class Physics2D;

    // The colliders this one is told to ignore; kept on both sides of each pair.
    std::vector<WeakRef<Collider2D>> ignoredColliders;
};

}  // namespace tollavex
