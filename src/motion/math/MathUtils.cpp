#include "motion/math/MathUtils.h"

#include <algorithm>
#include <cmath>

#include "motion/math/VectorMath.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"

namespace tollavex {

namespace {

constexpr float kMinDirectionLength = 1e-5f;

float AtanDegrees360(float y, float x) {
    return VectorMath::Repeat360(std::atan2(y, x) * VectorMath::kRadToDeg);
}

}  // namespace

Vector3 MathUtils::GetDirection(Vector3 origin, Vector3 destination) {
    const Vector3 d = destination - origin;
    const float length = d.Magnitude();
    return length > kMinDirectionLength ? d * (1 / length) : Vector3{};
}

Vector2 MathUtils::GetDirection(Vector2 origin, Vector2 destination) {
    const Vector2 d = destination - origin;
    const float length = VectorLength(d);
    return length > kMinDirectionLength ? d * (1 / length) : Vector2{};
}

float MathUtils::GetDistance(Vector2 a, Vector2 b) {
    return std::sqrt(GetSquaredDistance(a, b));
}

float MathUtils::GetDistance(Vector3 a, Vector3 b) {
    return std::sqrt(GetSquaredDistance(a, b));
}

float MathUtils::GetDistance(float x1, float y1, float x2, float y2) {
    return std::sqrt(GetSquaredDistance(x1, y1, x2, y2));
}

float MathUtils::GetDistance(const Transform& transform1, const Transform& transform2) {
    return GetDistance(transform1.GetPosition(), transform2.GetPosition());
}

float MathUtils::GetDistance(const SceneObject& object1, const SceneObject& object2) {
    return GetDistance(object1.GetTransform(), object2.GetTransform());
}

float MathUtils::GetSquaredDistance(Vector2 a, Vector2 b) {
    return GetSquaredDistance(a.x, a.y, b.x, b.y);
}

float MathUtils::GetSquaredDistance(Vector3 a, Vector3 b) {
    return GetSquaredDistance(a.x, a.y, b.x, b.y);
}

float MathUtils::GetSquaredDistance(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    return dx * dx + dy * dy;
}

float MathUtils::GetDistance(float finalVelocity, float initialVelocity, float acceleration) {
    if (acceleration == 0)
        return 0;
    return (finalVelocity * finalVelocity - initialVelocity * initialVelocity) / (2 * acceleration);
}

float MathUtils::GetLookAtAngle(const Transform& transform, Vector3 point) {
    const Vector3 local = transform.InverseTransformPoint(point);
    return AtanDegrees360(local.y, local.x);
}

float MathUtils::GetLookAtAngle(Vector2 localPoint) {
    return AtanDegrees360(localPoint.y, localPoint.x);
}

float MathUtils::GetLookAtAngleXY(Vector3 from, Vector3 to) {
    return AtanDegrees360(to.y - from.y, to.x - from.x);
}

float MathUtils::GetLookAtAngleXZ(Vector3 from, Vector3 to) {
    return AtanDegrees360(to.z - from.z, to.x - from.x);
}

float MathUtils::GetLookAtAngleYZ(Vector3 from, Vector3 to) {
    return AtanDegrees360(to.z - from.z, to.y - from.y);
}

Vector3 MathUtils::GetVectorFromAngleXY(float angle) {
    const float r = angle * VectorMath::kDegToRad;
    return {std::cos(r), std::sin(r), 0};
}

Vector3 MathUtils::GetVectorFromAngleXZ(float angle) {
    const float r = angle * VectorMath::kDegToRad;
    return {std::cos(r), 0, std::sin(r)};
}

Vector3 MathUtils::GetVectorFromAngleYZ(float angle) {
    const float r = angle * VectorMath::kDegToRad;
    return {0, std::cos(r), std::sin(r)};
}

Vector2 MathUtils::NormalizeVector(Vector2 v) {
    const float length = VectorLength(v);
    return length == 0 ? Vector2{} : v * (1 / length);
}

Vector3 MathUtils::NormalizeVector(Vector3 v) {
    const float length = v.Magnitude();
    return length == 0 ? Vector3{} : v * (1 / length);
}

float MathUtils::NormalizeValue(float value, float newStart, float newEnd, float originalStart,
                                float originalEnd) {
    const float originalRange = originalEnd - originalStart;
    if (originalRange == 0)
        return newStart;
    return (value - originalStart) * (newEnd - newStart) / originalRange + newStart;
}

float MathUtils::VectorLength(Vector2 v) {
    return VectorLength(v.x, v.y);
}

float MathUtils::VectorLength(float x, float y) {
    return std::sqrt(x * x + y * y);
}

float MathUtils::VectorDirection(Vector2 v) {
    return std::atan2(v.x, v.y) * VectorMath::kRadToDeg;
}

float MathUtils::VectorDotProduct(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

float MathUtils::VectorDotProduct(Vector3 a, Vector3 b) {
    return Dot(a, b);
}

float MathUtils::VectorCrossProduct(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

Vector3 MathUtils::VectorCrossProduct(Vector3 a, Vector3 b) {
    return Cross(a, b);
}

float MathUtils::AngleBetweenTwoVectors(Vector2 vector1, Vector2 vector2) {
    float angle = GetLookAtAngle(vector2) - GetLookAtAngle(vector1);
    if (angle > 180)
        angle -= 360;
    else if (angle < -180)
        angle += 360;
    return angle;
}

Vector2 MathUtils::RotateVectorByAngleAmount(Vector2 v, float angle) {
    const float r = angle * VectorMath::kDegToRad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

float MathUtils::ClampAngle(float angle) {
    if (angle < 0)
        return angle + 360;
    if (angle > 360)
        return angle - 360;
    return angle;
}

std::int64_t MathUtils::SumOfFirstNPositiveIntegers(int n) {
    const std::int64_t wide = n;
    return wide * (wide + 1) / 2;
}

int MathUtils::GetSign(float a) {
    return a >= 0 ? 1 : -1;
}

bool MathUtils::CheckIfSameSign(float a, float b) {
    return (a >= 0) == (b >= 0);
}

float MathUtils::GetArcLength(float arcAngle, float circleRadius) {
    return arcAngle / 360 * 2 * 3.14159265f * circleRadius;
}

float MathUtils::ClampValue(float value, float minValue, float maxValue) {
    return std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
}

bool MathUtils::EqualsApproximately(float v1, float v2, float allowedDifference) {
    return std::abs(v1 - v2) <= allowedDifference;
}

bool MathUtils::EqualsApproximately(Vector2 v1, Vector2 v2, float allowedDifference) {
    return EqualsApproximately(v1.x, v2.x, allowedDifference) &&
           EqualsApproximately(v1.y, v2.y, allowedDifference);
}

bool MathUtils::EqualsApproximately(Vector3 v1, Vector3 v2, float allowedDifference) {
    return EqualsApproximately(v1.x, v2.x, allowedDifference) &&
           EqualsApproximately(v1.y, v2.y, allowedDifference) &&
           EqualsApproximately(v1.z, v2.z, allowedDifference);
}

int MathUtils::GetDigitSum(int number) {
    // The remainder keeps the sign, so negative numbers (the most negative too) need no
    // negation.
    int sum = 0;
    for (; number != 0; number /= 10)
        sum += number % 10;
    return sum;
}

}  // namespace tollavex
