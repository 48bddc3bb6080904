#include "platform/render/CameraView.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"

namespace tollavex {

RectInt ViewportPixelRect(const Rect& rect, int width, int height) {
    auto edge = [](float v, int size) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * size));
    };
    int x0 = edge(rect.x, width), x1 = edge(rect.x + rect.width, width);
    int y0 = edge(rect.y, height), y1 = edge(rect.y + rect.height, height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

CameraView::CameraView(const Camera& camera, int targetWidth, int targetHeight)
    : worldToView(camera.GetWorldToCameraMatrix()),
      orthographic(camera.orthographic),
      nearPlane(camera.nearClipPlane),
      farPlane(camera.farClipPlane) {
    // Back to the left-handed camera space, +z in front.
    for (auto& column : worldToView.m)
        column[2] = -column[2];
    RectInt onTarget = ViewportPixelRect(camera.rect, targetWidth, targetHeight);
    deviceRect = {onTarget.x, targetHeight - onTarget.YMax(), onTarget.width, onTarget.height};
    pixelRect = {static_cast<float>(deviceRect.x), static_cast<float>(deviceRect.y),
                 static_cast<float>(deviceRect.width), static_cast<float>(deviceRect.height)};
    aspect = deviceRect.height > 0 ? pixelRect.width / pixelRect.height : 1.0f;
    halfHeight = orthographic ? camera.orthographicSize
                              : std::tan(camera.fieldOfView * 3.14159265358979f / 360.0f);
}

std::optional<Vector2> CameraView::ViewToDevice(Vector3 v) const {
    float nx, ny;
    if (orthographic) {
        nx = v.x / (halfHeight * aspect);
        ny = v.y / halfHeight;
    } else {
        if (v.z <= 1e-6f)
            return std::nullopt;
        nx = v.x / (v.z * halfHeight * aspect);
        ny = v.y / (v.z * halfHeight);
    }
    return Vector2{pixelRect.x + (nx * 0.5f + 0.5f) * pixelRect.width,
                   pixelRect.y + (0.5f - ny * 0.5f) * pixelRect.height};
}

std::optional<cairo_matrix_t> CameraView::PlaneToDevice(const Matrix4x4& localToWorld,
                                                        Vector2 localCenter,
                                                        float localSpan) const {
    if (deviceRect.IsEmpty() || !(halfHeight > 0))
        return std::nullopt;
    Matrix4x4 toView = worldToView * localToWorld;
    Vector3 center = toView.MultiplyPoint({localCenter.x, localCenter.y, 0});
    if (center.z < nearPlane || center.z > farPlane)
        return std::nullopt;

    cairo_matrix_t out;
    if (orthographic) {
        double ax = pixelRect.width / (2.0 * halfHeight * aspect),
               bx = pixelRect.x + pixelRect.width / 2.0;
        double ay = -pixelRect.height / (2.0 * halfHeight),
               by = pixelRect.y + pixelRect.height / 2.0;
        const auto& m = toView.m;
        cairo_matrix_init(&out, ax * m[0][0], ay * m[0][1], ax * m[1][0], ay * m[1][1],
                          ax * m[3][0] + bx, ay * m[3][1] + by);
    } else {
        float span = localSpan > 0 ? localSpan : 1.0f;
        auto d0 = ViewToDevice(center);
        auto d1 = ViewToDevice(toView.MultiplyPoint({localCenter.x + span, localCenter.y, 0}));
        auto d2 = ViewToDevice(toView.MultiplyPoint({localCenter.x, localCenter.y + span, 0}));
        if (!d0 || !d1 || !d2)
            return std::nullopt;
        double xx = (d1->x - d0->x) / span, yx = (d1->y - d0->y) / span;
        double xy = (d2->x - d0->x) / span, yy = (d2->y - d0->y) / span;
        cairo_matrix_init(&out, xx, yx, xy, yy, d0->x - xx * localCenter.x - xy * localCenter.y,
                          d0->y - yx * localCenter.x - yy * localCenter.y);
    }
    if (std::abs(out.xx * out.yy - out.xy * out.yx) < 1e-12)
        return std::nullopt;
    return out;
}

bool CameraView::MayShow(const Bounds& world) const {
    if (deviceRect.IsEmpty())
        return false;
    Bounds view = TransformBounds(worldToView, world);
    Vector3 lo = view.GetMin(), hi = view.GetMax();
    if (hi.z < nearPlane || lo.z > farPlane)
        return false;
    if (!orthographic)
        return true;
    float w = halfHeight * aspect;
    return hi.x >= -w && lo.x <= w && hi.y >= -halfHeight && lo.y <= halfHeight;
}

}  // namespace tollavex
