#pragma once

#include "motion/aligner/AlignMode.h"
#include "motion/math/MathUtils.h"
#include "platform/engine/Component.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/Camera.h"

namespace tollavex {

// Places, and optionally scales, its object so that what it draws lines up with what a
// reference object draws: edges, centres, or the whole rectangle (fit inside or cover).
//
// It realigns when an edge or centre flag changes between frames (or every frame with
// checkEveryFrame); callers that change the content of either object call Align() themselves.
class Aligner : public Component {
  public:
    WeakRef<SceneObject> reference;
    bool alignLeft = false;
    bool alignRight = false;
    bool alignCenterX = false;
    bool alignTop = false;
    bool alignBottom = false;
    bool alignCenterY = false;
    bool alignZ = true;
    AlignMode alignMode = AlignMode::INSIDE;
    bool includeMasked = true;
    bool includeInactive = false;
    // Where perspective cameras in a measured hierarchy are cut to a rectangle.
    float frustumDistance = 0;
    // When set, frustumDistance follows this camera's distance from the z = 0 plane.
    WeakRef<Camera> defaultFrustumCamera;
    bool preserveAspectRatio = true;
    bool checkEveryFrame = false;
    // Framing inside the reference, applied after each pass: the object is scaled by `zoom`
    // about the reference's centre and then moved by `shift`, in reference widths and heights
    // (a photo the fan zoomed and dragged in its window). The next pass measures the object
    // without it, so the placement itself never drifts.
    float zoom = 1;
    Vector2 shift{};

    SceneObject* GetReference() const { return reference.Get(); }
    // Stores the reference and aligns at once.
    void SetReference(SceneObject* newReference);

    // One full pass; errors are left to the caller.
    void Align();
    // The per-frame steps.
    void ManageFrustum();
    void ManageAlign();

    // True once a pass placed the object; never cleared here.
    bool GetIsInitialized() const { return isInitialized; }
    void SetIsInitialized(bool value) { isInitialized = value; }

    // What the last pass measured.
    const TransformLimits& GetReferenceLimits() const { return referenceLimits; }
    Vector2 GetHalfDimension() const { return halfDimension; }
    Vector2 GetReferenceHalfDimension() const { return referenceHalfDimension; }

  protected:
    void Awake() override;
    void Update() override;

  private:
    bool AllFourEdges() const { return alignLeft && alignRight && alignTop && alignBottom; }
    void PlaceAllFourEdges();
    void PlaceHorizontally();
    void PlaceVertically();
    bool FlagsChanged() const;
    void RememberFlags();

    void SetWorldX(float x);
    void SetWorldY(float y);
    void CenterX();
    void CenterY();
    void Left();
    void Right();
    void Top();
    void Bottom();
    void TopAndBottom();
    void LeftAndRight();
    void UndoFraming();
    void ApplyFraming();

    bool isInitialized = false;
    // The zoom the last pass left on the object's scale.
    float appliedZoom = 1;
    bool lastAlignLeft = false;
    bool lastAlignRight = false;
    bool lastAlignCenterX = false;
    bool lastAlignTop = false;
    bool lastAlignBottom = false;
    bool lastAlignCenterY = false;
    TransformLimits referenceLimits;
    Vector2 halfDimension{};
    Vector2 referenceHalfDimension{};
};

}  // namespace tollavex
