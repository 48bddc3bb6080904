#pragma once

#include <string_view>

#include "platform/engine/Math.h"

namespace tollavex {

class Transform;

class TransformUtils {
  public:
    TransformUtils() = delete;

    // Breadth first, starting with `parent` itself, inactive objects included; the first
    // transform whose object has that name, or none.
    static Transform* FindChildRecursive(Transform& parent, std::string_view name);
    // The local x and y scales of the transform multiplied by those of all its ancestors.
    static Vector2 GetTotalScale(const Transform& transform);
};

}  // namespace tollavex
