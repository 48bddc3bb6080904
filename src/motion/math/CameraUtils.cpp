#include "motion/math/CameraUtils.h"

#include <cmath>

#include "motion/math/MathUtils.h"
#include "motion/math/VectorMath.h"
#include "platform/device/Screen.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"

namespace tollavex {

Vector2 CameraUtils::GetOrtographicSize(const Camera& camera) {
    const float height = 2 * camera.orthographicSize;
    return {height * camera.GetAspect(), height};
}

float CameraUtils::GetOrtographicCameraAspectRatio(const Camera& camera) {
    // Width over height of the view is the camera's aspect, also for a size of 0.
    return camera.GetAspect();
}

Vector2 CameraUtils::GetPerspectiveFrustumSize(const Camera& camera, float distance) {
    const float height = 2 * distance * std::tan(camera.fieldOfView / 2 * VectorMath::kDegToRad);
    return {height * camera.GetAspect(), height};
}

Vector2 CameraUtils::GetPerspectiveFrustumSize(const Camera& camera) {
    return GetPerspectiveFrustumSize(camera, std::abs(camera.GetTransform().GetPosition().z));
}

bool CameraUtils::HasNotch() {
    const ScreenRect safeArea = Screen::SafeArea();
    return safeArea.y + safeArea.height < Screen::Height();
}

void CameraUtils::MatchTransform(Camera& camera, const Transform& transform,
                                 CameraMatcherReferenceSize referenceSize,
                                 const Camera& referenceCamera) {
    const Vector2 size = MathUtils::GetSizeOfTransform(transform, true, false, 0);
    const Vector3 position = transform.GetPosition();
    const Vector3 bottomLeft =
        referenceCamera.WorldToViewportPoint({position.x - size.x / 2, position.y - size.y / 2, 0});
    const Vector3 topRight =
        referenceCamera.WorldToViewportPoint({position.x + size.x / 2, position.y + size.y / 2, 0});
    const float viewportWidth = topRight.x - bottomLeft.x;
    const float viewportHeight = topRight.y - bottomLeft.y;
    camera.rect = {bottomLeft.x, bottomLeft.y, viewportWidth, viewportHeight};

    Transform& cameraTransform = camera.GetTransform();
    cameraTransform.SetPosition({position.x, position.y, cameraTransform.GetPosition().z});

    switch (referenceSize) {
        case CameraMatcherReferenceSize::HEIGHT:
            camera.orthographicSize = viewportHeight * referenceCamera.orthographicSize;
            break;
        case CameraMatcherReferenceSize::WIDTH: {
            // The width the reference shows, spread over the camera's own shape (known only
            // now that its viewport is set): the same size as HEIGHT when both draw on
            // targets of one shape.
            const float shownWidth =
                viewportWidth * referenceCamera.orthographicSize * referenceCamera.GetAspect();
            camera.orthographicSize = shownWidth / camera.GetAspect();
            break;
        }
        case CameraMatcherReferenceSize::NONE:
            break;
    }
}

}  // namespace tollavex
