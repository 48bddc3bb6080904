#include "platform/physics2d/BoxCollider2D.h"

#include <cmath>

namespace tollavex {

bool BoxCollider2D::ContainsLocalPoint(Vector2 local) const {
    if (!(size.x > 0 && size.y > 0))
        return false;
    return std::abs(local.x) <= size.x * 0.5f && std::abs(local.y) <= size.y * 0.5f;
}

}  // namespace tollavex
