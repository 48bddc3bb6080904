#include "platform/physics2d/PolygonCollider2D.h"

namespace tollavex {

bool PolygonCollider2D::ContainsLocalPoint(Vector2 local) const {
    if (points.size() < 3)
        return false;
    // Count the edges a ray towards +x crosses.
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vector2 a = points[i];
        const Vector2 b = points[j];
        if ((a.y > local.y) != (b.y > local.y)) {
            const float crossX = a.x + (local.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (local.x < crossX)
                inside = !inside;
        }
    }
    return inside;
}

}  // namespace tollavex
