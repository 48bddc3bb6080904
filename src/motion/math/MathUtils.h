#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace tollavex {

class SceneObject;
class Transform;

// The visible extent of an object in world units; all 0 when nothing was measured.
struct TransformLimits {
    float top = 0;
    float bottom = 0;
    float left = 0;
    float right = 0;

    friend bool operator==(const TransformLimits&, const TransformLimits&) = default;
};

// Stateless geometry of the 2D scene. Angles in degrees; 2D functions read x and y only.
class MathUtils {
  public:
    MathUtils() = delete;

    // The unit vector from origin to destination; zero when they (nearly) coincide.
    static Vector3 GetDirection(Vector3 origin, Vector3 destination);
    static Vector2 GetDirection(Vector2 origin, Vector2 destination);

    static float GetDistance(Vector2 vector1, Vector2 vector2);
    // z is ignored.
    static float GetDistance(Vector3 vector1, Vector3 vector2);
    static float GetDistance(float x1, float y1, float x2, float y2);
    // Between world positions, z ignored.
    static float GetDistance(const Transform& transform1, const Transform& transform2);
    static float GetDistance(const SceneObject& object1, const SceneObject& object2);
    static float GetSquaredDistance(Vector2 vector1, Vector2 vector2);
    static float GetSquaredDistance(Vector3 vector1, Vector3 vector2);
    static float GetSquaredDistance(float x1, float y1, float x2, float y2);
    // Distance covered while the velocity changes under constant acceleration. Without
    // acceleration no distance follows from the velocities: 0.
    static float GetDistance(float finalVelocity, float initialVelocity, float acceleration);

    // The rectangle around the renderers and cameras of the object and its descendants. A
    // renderer's rectangle is centred on its object's position (not on its bounds' centre) and
    // as large as its world bounds; a camera's is what it shows, for a perspective camera at
    // `frustumDistance`. Sprite renderers inside or outside a mask count only with
    // includeMasked, objects inactive in the hierarchy only with includeInactive.
    static TransformLimits GetLimitsOfTransform(const Transform& transform, bool includeMasked,
                                                bool includeInactive, float frustumDistance);
    // (right − left, top − bottom) of GetLimitsOfTransform.
    static Vector2 GetSizeOfTransform(const Transform& transform, bool includeMasked,
                                      bool includeInactive, float frustumDistance);
    // The largest half width and half height among the sprite and mesh renderers of the
    // object and its active descendants and among their orthographic cameras' views.
    static Vector2 GetBiggestHalfDimensions(const Transform& transform);

    // Angle of `point` (world) as seen in the transform's local space, in [0, 360).
    static float GetLookAtAngle(const Transform& transform, Vector3 point);
    static float GetLookAtAngle(Vector2 localPoint);
    // Angle of to − from in the named plane (second axis over first), in [0, 360).
    static float GetLookAtAngleXY(Vector3 from, Vector3 to);
    static float GetLookAtAngleXZ(Vector3 from, Vector3 to);
    static float GetLookAtAngleYZ(Vector3 from, Vector3 to);
    // (cos, sin) on the named axes; the third component 0.
    static Vector3 GetVectorFromAngleXY(float angle);
    static Vector3 GetVectorFromAngleXZ(float angle);
    static Vector3 GetVectorFromAngleYZ(float angle);

    // v / |v|; the zero vector for a zero v.
    static Vector2 NormalizeVector(Vector2 v);
    static Vector3 NormalizeVector(Vector3 v);
    // Maps value from [originalStart, originalEnd] onto [newStart, newEnd] (not clamped). An
    // empty original range maps everything to newStart.
    static float NormalizeValue(float value, float newStart, float newEnd, float originalStart,
                                float originalEnd);

    static float VectorLength(Vector2 v);
    static float VectorLength(float x, float y);
    // Angle from the +y axis towards +x, in (-180, 180].
    static float VectorDirection(Vector2 v);
    static float VectorDotProduct(Vector2 vector1, Vector2 vector2);
    static float VectorDotProduct(Vector3 vector1, Vector3 vector2);
    static float VectorCrossProduct(Vector2 vector1, Vector2 vector2);
    static Vector3 VectorCrossProduct(Vector3 vector1, Vector3 vector2);
    // The turn from vector1's angle to vector2's, in [-180, 180].
    static float AngleBetweenTwoVectors(Vector2 vector1, Vector2 vector2);
    static Vector2 RotateVectorByAngleAmount(Vector2 v, float angle);

    // One step of +360 below 0 or −360 above 360.
    static float ClampAngle(float angle);
    static std::int64_t SumOfFirstNPositiveIntegers(int n);
    // 1 for a ≥ 0, else −1.
    static int GetSign(float a);
    static bool CheckIfSameSign(float a, float b);
    static float GetArcLength(float arcAngle, float circleRadius);
    // The bounds may come in either order.
    static float ClampValue(float value, float minValue, float maxValue);
    static bool EqualsApproximately(float v1, float v2, float allowedDifference);
    static bool EqualsApproximately(Vector2 v1, Vector2 v2, float allowedDifference);
    static bool EqualsApproximately(Vector3 v1, Vector3 v2, float allowedDifference);
    // Sum of the decimal digits with the number's sign: −123 gives −6.
    static int GetDigitSum(int number);
};

}  // namespace tollavex
