#pragma once

#include "platform/device/ScreenRect.h"
#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/render/Rect.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

// Keeps its object's box inside the screen's safe area, away from a notch or cut-out: its edge
// offsets are the safe area's insets, in the units of the box above it. Re-applied whenever the
// safe area or that box changes.
class PinToSafeArea : public Component {
  public:
    WeakRef<RectTransform> rectTransform;
    // The box the insets are measured against: the parent's (the canvas, for a box stretched
    // over it), or its own at the root.
    WeakRef<RectTransform> parentRectTransform;

    void ApplySafeArea();

  protected:
    void Start() override;
    void Update() override;

  private:
    ScreenRect lastSafeArea{};
    Rect lastParentRect{};
};

}  // namespace tollavex
