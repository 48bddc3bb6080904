#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace tollavex {

class Camera;
class Transform;

// Which side of an object a matched camera fits.
enum class CameraMatcherReferenceSize : std::int32_t {
    WIDTH = 0,
    HEIGHT = 1,
    NONE = 2,  // keep the camera's size
};

// Camera geometry in world units.
class CameraUtils {
  public:
    CameraUtils() = delete;

    // (width, height) an orthographic camera shows.
    static Vector2 GetOrtographicSize(const Camera& camera);
    static float GetOrtographicCameraAspectRatio(const Camera& camera);
    // (width, height) a perspective camera shows at `distance` in front of it.
    static Vector2 GetPerspectiveFrustumSize(const Camera& camera, float distance);
    // The same at the camera's distance from the z = 0 plane.
    static Vector2 GetPerspectiveFrustumSize(const Camera& camera);

    // Whether something covers the top of the screen: the safe area ends below its top.
    static bool HasNotch();

    // Makes `camera` show exactly the rectangle of `transform` (renderers and cameras, masked
    // ones included, inactive ones not) at the scale at which `referenceCamera` shows it: the
    // camera's viewport becomes that rectangle in the reference camera's viewport, the camera
    // moves over it (keeping its z), and its orthographic size fits the chosen side.
    static void MatchTransform(Camera& camera, const Transform& transform,
                               CameraMatcherReferenceSize referenceSize,
                               const Camera& referenceCamera);
};

}  // namespace tollavex
