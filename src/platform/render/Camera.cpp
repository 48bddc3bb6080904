#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/CameraView.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTarget.h"

namespace tollavex {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Keeps divisions by a depth finite for points in the camera's own plane.
float NonZero(float z) {
    return std::abs(z) < 1e-7f ? (z < 0 ? -1e-7f : 1e-7f) : z;
}

}  // namespace

int Camera::GetTargetWidth() const {
    if (targetTexture)
        return targetTexture->GetWidth();
    Graphics* graphics = Graphics::Find(GetEngine());
    return graphics ? graphics->GetScreen().GetWidth() : Graphics::DEFAULT_SCREEN_WIDTH;
}

int Camera::GetTargetHeight() const {
    if (targetTexture)
        return targetTexture->GetHeight();
    Graphics* graphics = Graphics::Find(GetEngine());
    return graphics ? graphics->GetScreen().GetHeight() : Graphics::DEFAULT_SCREEN_HEIGHT;
}

RectInt Camera::GetPixelRect() const {
    return ViewportPixelRect(rect, GetTargetWidth(), GetTargetHeight());
}

float Camera::GetAspect() const {
    RectInt r = GetPixelRect();
    return r.height > 0 && r.width > 0 ? static_cast<float>(r.width) / r.height : 1.0f;
}

Matrix4x4 Camera::ViewToWorld() const {
    const Transform& t = GetTransform();
    return Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::One());
}

Matrix4x4 Camera::WorldToView() const {
    return ViewToWorld().Inverse();
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
    Matrix4x4 m = WorldToView();
    for (auto& column : m.m)
        column[2] = -column[2];
    return m;
}

Matrix4x4 Camera::GetCameraToWorldMatrix() const {
    return GetWorldToCameraMatrix().Inverse();
}

Matrix4x4 Camera::GetProjectionMatrix() const {
    float aspect = GetAspect(), n = nearClipPlane, f = farClipPlane;
    Matrix4x4 p;
    if (orthographic) {
        p.m[0][0] = 1.0f / (orthographicSize * aspect);
        p.m[1][1] = 1.0f / orthographicSize;
        p.m[2][2] = -2.0f / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
    } else {
        float cot = 1.0f / std::tan(fieldOfView * kDegreesToRadians / 2);
        p.m[0][0] = cot / aspect;
        p.m[1][1] = cot;
        p.m[2][2] = -(f + n) / (f - n);
        p.m[2][3] = -1;
        p.m[3][2] = -2.0f * f * n / (f - n);
        p.m[3][3] = 0;
    }
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 v = WorldToView().MultiplyPoint(world);
    float aspect = GetAspect();
    if (orthographic)
        return {v.x / (2 * orthographicSize * aspect) + 0.5f, v.y / (2 * orthographicSize) + 0.5f,
                v.z};
    float t = std::tan(fieldOfView * kDegreesToRadians / 2), z = NonZero(v.z);
    return {v.x / (2 * z * t * aspect) + 0.5f, v.y / (2 * z * t) + 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    float aspect = GetAspect();
    float halfHeight = orthographic ? orthographicSize
                                    : viewport.z * std::tan(fieldOfView * kDegreesToRadians / 2);
    Vector3 v{(viewport.x - 0.5f) * 2 * halfHeight * aspect, (viewport.y - 0.5f) * 2 * halfHeight,
              viewport.z};
    return ViewToWorld().MultiplyPoint(v);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    RectInt r = GetPixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    RectInt r = GetPixelRect();
    float w = r.width > 0 ? static_cast<float>(r.width) : 1.0f,
          h = r.height > 0 ? static_cast<float>(r.height) : 1.0f;
    return {(screen.x - r.x) / w, (screen.y - r.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::Render() {
    if (Graphics* graphics = Graphics::Find(GetEngine())) {
        graphics->Render(*this);
        return;
    }
    if (!targetTexture) {
        Log::Warning("Camera " + GetSceneObject().name + " has no target and its engine no screen");
        return;
    }
    Graphics::RenderWithoutScreen(*this);
}

}  // namespace tollavex
