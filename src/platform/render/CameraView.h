#pragma once

#include <cairo.h>

#include <optional>

#include "platform/engine/Math.h"
#include "platform/render/Bounds.h"
#include "platform/render/Rect.h"

namespace tollavex {

class Camera;

// A normalised viewport rectangle on a target of this size, in whole pixels (edges rounded,
// clamped to the target), origin bottom left.
RectInt ViewportPixelRect(const Rect& viewport, int width, int height);

// How one camera maps the world onto the device pixels of a target (x right, y down from the
// target's top-left corner) during one render.
class CameraView {
  public:
    CameraView(const Camera& camera, int targetWidth, int targetHeight);

    // The camera's pixel rectangle in device pixels.
    RectInt GetDeviceRect() const { return deviceRect; }
    // Distance in front of the camera along its forward axis.
    float GetDepth(Vector3 world) const { return worldToView.MultiplyPoint(world).z; }

    // The affine map from the z = 0 plane of `localToWorld` to device pixels. Exact for
    // orthographic cameras; for perspective ones it is exact for planes facing the camera and
    // the tangent map at `localCenter` otherwise. None when the point is not in front of the
    // camera or the plane is seen edge on.
    std::optional<cairo_matrix_t> PlaneToDevice(const Matrix4x4& localToWorld, Vector2 localCenter,
                                                float localSpan) const;
    // False only when the box certainly lies outside the view.
    bool MayShow(const Bounds& world) const;

  private:
    std::optional<Vector2> ViewToDevice(Vector3 view) const;

    Matrix4x4 worldToView;  // left-handed: +z in front of the camera
    bool orthographic;
    float halfHeight;  // orthographic: world units; perspective: tan(fov / 2)
    float aspect;
    float nearPlane, farPlane;
    Rect pixelRect;  // float device rectangle the view fills
    RectInt deviceRect;
};

}  // namespace tollavex
