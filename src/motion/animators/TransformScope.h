#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace tollavex {

class Transform;

// The space a transform animator reads and writes in.
enum class TransformScope : std::int32_t {
    LOCAL = 0,   // relative to the parent
    GLOBAL = 1,  // world
};

Vector3 GetPositionIn(const Transform& transform, TransformScope scope);
void SetPositionIn(Transform& transform, TransformScope scope, Vector3 position);
// Euler angles in degrees, each in [0, 360).
Vector3 GetEulerAnglesIn(const Transform& transform, TransformScope scope);
void SetEulerAnglesIn(Transform& transform, TransformScope scope, Vector3 angles);

}  // namespace tollavex
