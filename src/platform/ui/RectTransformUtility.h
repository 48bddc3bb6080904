#pragma once

#include <cairo.h>

#include <optional>

#include "platform/engine/Math.h"

namespace tollavex {

class RectTransform;
class Transform;

// Between screen pixels (origin bottom left, the world space of overlay canvases), device
// pixels of the screen surface (y down) and the local space of interface boxes. Only the
// plane of the canvas counts: depth and tilt out of it are dropped.
class RectTransformUtility {
  public:
    RectTransformUtility() = delete;

    // Local x, y to world x, y.
    static cairo_matrix_t LocalToWorld2D(const Transform& transform);
    // Local x, y to device pixels of a surface `screenHeight` pixels high.
    static cairo_matrix_t LocalToDevice(const Transform& transform, int screenHeight);
    // The screen point in the box's local space; none when the box is collapsed.
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     Vector2 screenPoint);
    // Lower and left edges count as inside, upper and right ones do not.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
};

}  // namespace tollavex
