// The parts of MathUtils that measure what objects draw.
#include <algorithm>
#include <typeinfo>

#include "motion/math/CameraUtils.h"
#include "motion/math/MathUtils.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace tollavex {

namespace {

// Widens the limits by one rectangle; the first rectangle sets them.
class LimitsBuilder {
  public:
    void Add(Vector3 center, float halfWidth, float halfHeight) {
        const TransformLimits rect{center.y + halfHeight, center.y - halfHeight,
                                   center.x - halfWidth, center.x + halfWidth};
        if (!seen) {
            limits = rect;
            seen = true;
            return;
        }
        limits.top = std::max(limits.top, rect.top);
        limits.bottom = std::min(limits.bottom, rect.bottom);
        limits.left = std::min(limits.left, rect.left);
        limits.right = std::max(limits.right, rect.right);
    }
    TransformLimits Get() const { return limits; }

  private:
    TransformLimits limits;
    bool seen = false;
};

bool IsMaskedSprite(const Renderer& renderer) {
    // Exactly a sprite renderer: kinds built on it measure their own way.
    return typeid(renderer) == typeid(SpriteRenderer) &&
           renderer.GetMaskInteraction() != SpriteMaskInteraction::None;
}

Vector2 ShownSize(const Camera& camera, float frustumDistance) {
    return camera.orthographic ? CameraUtils::GetOrtographicSize(camera)
                               : CameraUtils::GetPerspectiveFrustumSize(camera, frustumDistance);
}

}  // namespace

TransformLimits MathUtils::GetLimitsOfTransform(const Transform& transform, bool includeMasked,
                                                bool includeInactive, float frustumDistance) {
    SceneObject& object = transform.GetSceneObject();
    LimitsBuilder builder;
    for (const Renderer* renderer : object.GetComponentsInChildren<Renderer>(includeInactive)) {
        if (!includeMasked && IsMaskedSprite(*renderer))
            continue;
        if (!includeInactive && !renderer->GetSceneObject().ActiveInHierarchy())
            continue;
        const Vector3 half = renderer->GetBounds().extents;
        builder.Add(renderer->GetTransform().GetPosition(), half.x, half.y);
    }
    for (const Camera* camera : object.GetComponentsInChildren<Camera>(includeInactive)) {
        const Vector2 size = ShownSize(*camera, frustumDistance);
        builder.Add(camera->GetTransform().GetPosition(), size.x / 2, size.y / 2);
    }
    return builder.Get();
}

Vector2 MathUtils::GetSizeOfTransform(const Transform& transform, bool includeMasked,
                                      bool includeInactive, float frustumDistance) {
    const TransformLimits limits =
        GetLimitsOfTransform(transform, includeMasked, includeInactive, frustumDistance);
    return {limits.right - limits.left, limits.top - limits.bottom};
}

Vector2 MathUtils::GetBiggestHalfDimensions(const Transform& transform) {
    SceneObject& object = transform.GetSceneObject();
    Vector2 biggest{};
    const auto widen = [&biggest](float halfWidth, float halfHeight) {
        biggest = {std::max(biggest.x, halfWidth), std::max(biggest.y, halfHeight)};
    };
    for (const SpriteRenderer* renderer : object.GetComponentsInChildren<SpriteRenderer>()) {
        const Vector3 half = renderer->GetBounds().extents;
        widen(half.x, half.y);
    }
    for (const MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>()) {
        const Vector3 half = renderer->GetBounds().extents;
        widen(half.x, half.y);
    }
    for (const Camera* camera : object.GetComponentsInChildren<Camera>()) {
        const Vector2 size = CameraUtils::GetOrtographicSize(*camera);
        widen(size.x / 2, size.y / 2);
    }
    return biggest;
}

}  // namespace tollavex
