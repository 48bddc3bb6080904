#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace tollavex {

// An axis-aligned rectangle: (x, y) is the corner with the smallest coordinates.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    static Rect MinMax(float xMin, float yMin, float xMax, float yMax) {
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }
    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vector2 GetCenter() const { return {x + width / 2, y + height / 2}; }
    Vector2 GetSize() const { return {width, height}; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < XMax() && p.y >= y && p.y < YMax(); }
    bool Overlaps(const Rect& o) const {
        return o.XMax() > x && o.x < XMax() && o.YMax() > y && o.y < YMax();
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle of whole pixels.
struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    int XMax() const { return x + width; }
    int YMax() const { return y + height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    RectInt Intersect(const RectInt& o) const {
        int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        int x1 = std::min(XMax(), o.XMax()), y1 = std::min(YMax(), o.YMax());
        if (x1 <= x0 || y1 <= y0)
            return {x0, y0, 0, 0};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    friend bool operator==(const RectInt&, const RectInt&) = default;
};

}  // namespace tollavex
