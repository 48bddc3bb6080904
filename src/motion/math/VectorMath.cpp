#include "motion/math/VectorMath.h"

#include <algorithm>
#include <cmath>

namespace tollavex {

namespace {

constexpr float kMinLength = 1e-5f;

Quaternion Normalize(Quaternion q) {
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    if (length == 0)
        return Quaternion::Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Rotation from the three axes it sends x, y and z to.
Quaternion FromAxes(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = 0.5f / std::sqrt(trace + 1);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        float s = 2 * std::sqrt(1 + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2 * std::sqrt(1 + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2 * std::sqrt(1 + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Normalize(q);
}

}  // namespace

float VectorMath::Repeat360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0)
        wrapped += 360;
    // A tiny negative angle wraps to 360 in float; that is 0.
    return wrapped >= 360 ? 0 : wrapped;
}

float VectorMath::DeltaAngle(float from, float to) {
    float delta = Repeat360(to - from);
    return delta > 180 ? delta - 360 : delta;
}

Vector3 VectorMath::Normalized(Vector3 v) {
    float length = v.Magnitude();
    if (length <= kMinLength)
        return {};
    return v * (1 / length);
}

Vector3 VectorMath::EulerAngles(Quaternion rotation) {
    // Quaternion::Euler composes y · x · z; read the angles back from the rotation matrix.
    const Quaternion q = Normalize(rotation);
    const float m12 = 2 * (q.y * q.z - q.x * q.w);
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float x, y, z;
    if (std::abs(sinX) < 0.99999f) {
        const float m02 = 2 * (q.x * q.z + q.y * q.w);
        const float m22 = 1 - 2 * (q.x * q.x + q.y * q.y);
        const float m10 = 2 * (q.x * q.y + q.z * q.w);
        const float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
        x = std::asin(sinX);
        y = std::atan2(m02, m22);
        z = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: y and z turn about the same axis; put it all on y.
        const float m00 = 1 - 2 * (q.y * q.y + q.z * q.z);
        const float m20 = 2 * (q.x * q.z - q.y * q.w);
        x = sinX > 0 ? 1.5707964f : -1.5707964f;
        y = std::atan2(-m20, m00);
        z = 0;
    }
    return {Repeat360(x * kRadToDeg), Repeat360(y * kRadToDeg), Repeat360(z * kRadToDeg)};
}

Quaternion VectorMath::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = Normalized(forward);
    if (f == Vector3{})
        return Quaternion::Identity();
    Vector3 right = Normalized(Cross(up, f));
    if (right == Vector3{}) {
        // Up along forward: any up that is not along it will do.
        right = Normalized(Cross(std::abs(f.z) < 0.9f ? Vector3{0, 0, 1} : Vector3{1, 0, 0}, f));
    }
    return FromAxes(right, Cross(f, right), f);
}

}  // namespace tollavex
