#include "motion/aligner/Aligner.h"

#include <cmath>
#include <exception>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

namespace tollavex {

void Aligner::SetReference(SceneObject* newReference) {
    reference = newReference;
    Align();
}

void Aligner::Awake() {
    SceneObject& object = GetSceneObject();
    object.SetActive(false);
    Align();
    object.SetActive(true);
}

void Aligner::Update() {
    ManageFrustum();
    ManageAlign();
}

void Aligner::Align() {
    SceneObject* target = reference.Get();
    if (!target)
        return;
    Transform& own = GetTransform();
    const Transform& referenceTransform = target->GetTransform();

    // Measure our own size unrotated and unframed.
    own.SetRotation(Quaternion::Identity());
    UndoFraming();
    referenceLimits = MathUtils::GetLimitsOfTransform(referenceTransform, includeMasked,
                                                      includeInactive, frustumDistance);
    halfDimension =
        MathUtils::GetSizeOfTransform(own, includeMasked, includeInactive, frustumDistance) * 0.5f;
    referenceHalfDimension = MathUtils::GetSizeOfTransform(referenceTransform, includeMasked,
                                                           includeInactive, frustumDistance) *
                             0.5f;
    if (referenceLimits == TransformLimits{})
        return;
    if (halfDimension == Vector2{} || referenceHalfDimension == Vector2{})
        return;

    if (AllFourEdges()) {
        PlaceAllFourEdges();
    } else {
        PlaceHorizontally();
        PlaceVertically();
    }

    isInitialized = true;
    ApplyFraming();
    const Vector3 placed = own.GetPosition();
    const float z = alignZ ? referenceTransform.GetPosition().z : placed.z;
    own.SetPosition({placed.x, placed.y, z});
    own.SetRotation(referenceTransform.GetRotation());
}

void Aligner::UndoFraming() {
    Vector3& scale = GetTransform().localScale;
    scale = {scale.x / appliedZoom, scale.y / appliedZoom, scale.z};
    appliedZoom = 1;
}

void Aligner::ApplyFraming() {
    const float framingZoom = std::isfinite(zoom) && zoom > 0 ? zoom : 1.0f;
    const Vector2 framingShift =
        std::isfinite(shift.x) && std::isfinite(shift.y) ? shift : Vector2{};
    if (framingZoom == 1 && framingShift == Vector2{})
        return;
    Transform& own = GetTransform();
    const float centreX = (referenceLimits.left + referenceLimits.right) / 2;
    const float centreY = (referenceLimits.top + referenceLimits.bottom) / 2;
    const Vector3 placed = own.GetPosition();
    own.SetPosition({centreX + (placed.x - centreX) * framingZoom +
                         framingShift.x * 2 * referenceHalfDimension.x,
                     centreY + (placed.y - centreY) * framingZoom +
                         framingShift.y * 2 * referenceHalfDimension.y,
                     placed.z});
    Vector3& scale = own.localScale;
    scale = {scale.x * framingZoom, scale.y * framingZoom, scale.z};
    appliedZoom = framingZoom;
}

void Aligner::PlaceAllFourEdges() {
    if (!preserveAspectRatio) {
        TopAndBottom();
        LeftAndRight();
        return;
    }
    const float ownAspect = halfDimension.x / halfDimension.y;
    const float referenceAspect = referenceHalfDimension.x / referenceHalfDimension.y;
    // Fitting inside scales to the side that is relatively longer; covering to the other.
    const bool scaleToHeight = (ownAspect <= referenceAspect) == (alignMode == AlignMode::INSIDE);
    if (scaleToHeight) {
        CenterX();
        TopAndBottom();
    } else {
        CenterY();
        LeftAndRight();
    }
}

void Aligner::PlaceHorizontally() {
    if (alignCenterX)
        CenterX();
    else if (alignLeft && alignRight)
        LeftAndRight();
    else if (alignLeft)
        Left();
    else if (alignRight)
        Right();
}

void Aligner::PlaceVertically() {
    if (alignCenterY)
        CenterY();
    else if (alignTop && alignBottom)
        TopAndBottom();
    else if (alignTop)
        Top();
    else if (alignBottom)
        Bottom();
}

void Aligner::SetWorldX(float x) {
    Vector3 position = GetTransform().GetPosition();
    position.x = x;
    GetTransform().SetPosition(position);
}

void Aligner::SetWorldY(float y) {
    Vector3 position = GetTransform().GetPosition();
    position.y = y;
    GetTransform().SetPosition(position);
}

void Aligner::CenterX() {
    SetWorldX((referenceLimits.left + referenceLimits.right) / 2);
}

void Aligner::CenterY() {
    SetWorldY((referenceLimits.top + referenceLimits.bottom) / 2);
}

void Aligner::Left() {
    const float outside = alignMode == AlignMode::OUTSIDE ? 2 * referenceHalfDimension.x : 0;
    SetWorldX(referenceLimits.left + outside + halfDimension.x);
}

void Aligner::Right() {
    const float outside = alignMode == AlignMode::OUTSIDE ? 2 * referenceHalfDimension.x : 0;
    SetWorldX(referenceLimits.right - outside - halfDimension.x);
}

void Aligner::Top() {
    const float outside = alignMode == AlignMode::OUTSIDE ? 2 * referenceHalfDimension.y : 0;
    SetWorldY(referenceLimits.top - outside - halfDimension.y);
}

void Aligner::Bottom() {
    const float outside = alignMode == AlignMode::OUTSIDE ? 2 * referenceHalfDimension.y : 0;
    SetWorldY(referenceLimits.bottom + outside + halfDimension.y);
}

void Aligner::TopAndBottom() {
    // Something without height cannot be scaled to a height; it is only centred.
    if (halfDimension.y != 0) {
        const float factor = (referenceLimits.top - referenceLimits.bottom) / (2 * halfDimension.y);
        Vector3& scale = GetTransform().localScale;
        scale = {preserveAspectRatio ? factor * scale.x : scale.x, factor * scale.y, scale.z};
    }
    CenterY();
}

void Aligner::LeftAndRight() {
    if (halfDimension.x != 0) {
        const float factor = (referenceLimits.right - referenceLimits.left) / (2 * halfDimension.x);
        Vector3& scale = GetTransform().localScale;
        scale = {factor * scale.x, preserveAspectRatio ? factor * scale.y : scale.y, scale.z};
    }
    CenterX();
}

void Aligner::ManageFrustum() {
    // A camera looks at the z = 0 plane from its distance to it, whichever side it is on.
    if (const Camera* camera = defaultFrustumCamera.Get())
        frustumDistance = std::abs(camera->GetTransform().GetPosition().z);
}

void Aligner::ManageAlign() {
    // The flag switched on most recently wins on its axis.
    if ((alignLeft && !lastAlignLeft) || (alignRight && !lastAlignRight))
        alignCenterX = false;
    if (alignCenterX)
        alignLeft = alignRight = false;
    if ((alignTop && !lastAlignTop) || (alignBottom && !lastAlignBottom))
        alignCenterY = false;
    if (alignCenterY)
        alignTop = alignBottom = false;

    if (checkEveryFrame || FlagsChanged()) {
        // A failed pass is retried on the next flag change (or frame, with checkEveryFrame).
        try {
            Align();
        } catch (const std::exception& error) {
            Log::Warning(std::string("Aligner on '") + GetSceneObject().name +
                         "' could not align: " + error.what());
        } catch (...) {
            Log::Warning("Aligner on '" + GetSceneObject().name + "' could not align");
        }
    }
    RememberFlags();
}

bool Aligner::FlagsChanged() const {
    return alignLeft != lastAlignLeft || alignRight != lastAlignRight ||
           alignCenterX != lastAlignCenterX || alignTop != lastAlignTop ||
           alignBottom != lastAlignBottom || alignCenterY != lastAlignCenterY;
}

void Aligner::RememberFlags() {
    lastAlignLeft = alignLeft;
    lastAlignRight = alignRight;
    lastAlignCenterX = alignCenterX;
    lastAlignTop = alignTop;
    lastAlignBottom = alignBottom;
    lastAlignCenterY = alignCenterY;
}

}  // namespace tollavex
