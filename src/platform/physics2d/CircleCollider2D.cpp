#include "platform/physics2d/CircleCollider2D.h"

namespace tollavex {

bool CircleCollider2D::ContainsLocalPoint(Vector2 local) const {
    if (!(radius > 0))
        return false;
    return local.x * local.x + local.y * local.y <= radius * radius;
}

}  // namespace tollavex
