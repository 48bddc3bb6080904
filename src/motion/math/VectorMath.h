#pragma once

#include "platform/engine/Math.h"

namespace tollavex {

// Vector and rotation helpers the engine's math types leave out. Angles in degrees.
class VectorMath {
  public:
    VectorMath() = delete;

    static constexpr float kDegToRad = 0.017453292f;
    static constexpr float kRadToDeg = 57.29578f;

    static float Lerp(float from, float to, float t) { return from + (to - from) * t; }
    static Vector3 Lerp(Vector3 from, Vector3 to, float t) { return from + (to - from) * t; }

    // The angle in [0, 360).
    static float Repeat360(float degrees);
    // The signed turn in (-180, 180] that takes `from` to `to` the short way.
    static float DeltaAngle(float from, float to);

    // The unit vector along v; the zero vector when v is too short to have a direction.
    static Vector3 Normalized(Vector3 v);

    // Degrees about x, y and z, each in [0, 360), such that Quaternion::Euler gives `q` back.
    static Vector3 EulerAngles(Quaternion q);
    static Quaternion Euler(Vector3 degrees) {
        return Quaternion::Euler(degrees.x, degrees.y, degrees.z);
    }

    // The rotation whose +z axis points along `forward` and whose +y axis lies in the plane of
    // `forward` and `up`. A zero forward gives the identity; an up parallel to forward is
    // replaced by another axis so the result stays a rotation.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
};

}  // namespace tollavex
