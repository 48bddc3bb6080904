#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {

// Keeps its box as wide and/or as high as a target box, anchors kept, and has the parent's
// layout follow at once.
class UIMatchSize : public Component {
  public:
    bool executeWidth = false;
    bool executeHeight = false;
    WeakRef<RectTransform> targetRectTransform;
    // Its own box; taken from the object when not set.
    WeakRef<RectTransform> rectTransform;

    // Matches the target now.
    void Match();

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace tollavex
