#include "platform/physics2d/Collider2D.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace tollavex {

std::optional<Vector2> Collider2D::WorldToLocal(Vector2 world) const {
    // Invert only the part that maps the local x-y plane onto the world x-y plane; a general
    // 4x4 inverse would also fold in z and turns singular matrices into the identity.
    const Matrix4x4 m = GetTransform().LocalToWorldMatrix();
    const double a = m.m[0][0], b = m.m[1][0], c = m.m[0][1], d = m.m[1][1];
    const double det = a * d - b * c;
    if (!(std::abs(det) > 1e-12))
        return std::nullopt;
    const double dx = double(world.x) - m.m[3][0];
    const double dy = double(world.y) - m.m[3][1];
    return Vector2{float((d * dx - b * dy) / det), float((a * dy - c * dx) / det)};
}

bool Collider2D::OverlapPoint(Vector2 world) const {
    auto local = WorldToLocal(world);
    return local && ContainsLocalPoint(*local - offset);
}

}  // namespace tollavex
