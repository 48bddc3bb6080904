#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace tollavex {

// An axis-aligned box in world space, as a centre and half sizes.
struct Bounds {
    Vector3 center{};
    Vector3 extents{};

    static Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    static Bounds FromMinMax(Vector3 min, Vector3 max) {
        return {(min + max) * 0.5f, (max - min) * 0.5f};
    }

    Vector3 GetSize() const { return extents * 2.0f; }
    Vector3 GetMin() const { return center - extents; }
    Vector3 GetMax() const { return center + extents; }

    void Encapsulate(Vector3 p) {
        Vector3 lo = GetMin(), hi = GetMax();
        *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                           {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
    void Encapsulate(const Bounds& b) {
        Encapsulate(b.GetMin());
        Encapsulate(b.GetMax());
    }
    bool Contains(Vector3 p) const {
        Vector3 lo = GetMin(), hi = GetMax();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    bool Intersects(const Bounds& o) const {
        Vector3 a0 = GetMin(), a1 = GetMax(), b0 = o.GetMin(), b1 = o.GetMax();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The world box around a local box carried by `localToWorld` (all eight corners).
inline Bounds TransformBounds(const Matrix4x4& localToWorld, const Bounds& local) {
    Vector3 lo = local.GetMin(), hi = local.GetMax();
    Bounds out{localToWorld.MultiplyPoint(lo), {}};
    for (int i = 1; i < 8; ++i) {
        Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
        out.Encapsulate(localToWorld.MultiplyPoint(corner));
    }
    return out;
}

}  // namespace tollavex
