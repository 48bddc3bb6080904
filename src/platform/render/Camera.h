#pragma once

#include <cstdint>
#include <memory>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Rect.h"

namespace tollavex {

class RenderTarget;

enum class CameraClearFlags { SolidColor, Nothing };

// Looks down its forward axis (+z of its rotation in the left-handed, y-up world): a camera at
// z = -10 with no rotation sees the z = 0 plane 10 units in front of it. Position and
// rotation come from the transform; its scale is ignored.
//
// Points: world; viewport (0..1 over the camera's rectangle, origin bottom left); screen
// (pixels of the target, origin bottom left). A point's z is its distance in front of the
// camera along the forward axis.
class Camera : public Component {
  public:
    bool orthographic = true;
    float orthographicSize = 5;  // half the view height in world units
    float fieldOfView = 60;      // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Rect rect{0, 0, 1, 1};               // normalised viewport rectangle on the target
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws object layer n
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Clear();
    float depth = 0;                              // cameras with lower depth draw first
    std::shared_ptr<RenderTarget> targetTexture;  // none: the screen

    // Size of what the camera draws on: its target, else the screen of its engine's Graphics,
    // else the default screen size.
    int GetTargetWidth() const;
    int GetTargetHeight() const;
    // `rect` on the target in whole pixels (edges rounded, clamped to the target), origin
    // bottom left.
    RectInt GetPixelRect() const;
    int GetPixelWidth() const { return GetPixelRect().width; }
    int GetPixelHeight() const { return GetPixelRect().height; }
    // Width over height of the pixel rectangle; 1 when it is empty.
    float GetAspect() const;

    // Conventional matrices: camera space is right-handed and looks down -z; the projection
    // maps the view volume to -1..1 on every axis.
    Matrix4x4 GetWorldToCameraMatrix() const;
    Matrix4x4 GetCameraToWorldMatrix() const;
    Matrix4x4 GetProjectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // Draws the camera once now, into its target (or the screen), enabled or not.
    void Render();

  private:
    // World to the camera's own left-handed space (+z forward).
    Matrix4x4 WorldToView() const;
    Matrix4x4 ViewToWorld() const;
};

}  // namespace tollavex
