#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/UiEvent.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace tollavex {

// Slides a scroll view's content so that one of its children sits at the viewport, at once
// or in a straight glide of lerpDurationS seconds of frame time.
class ScrollRectSnapper : public Component {
  public:
    WeakRef<ScrollRect> scrollRect;
    // The scroll view's content when unset.
    WeakRef<RectTransform> contentRectTransform;
    float lerpDurationS = 0.3f;
    // When a glide has arrived.
    UiEvent<ScrollRectSnapper&> OnSnappedEvent;
    // True while gliding; clearing it stops the glide where it is.
    bool ExecuteSnap = false;
    // The child snapped to last.
    int Index = 0;

    // Snaps to child `index`; an index that names no child changes nothing.
    void SnapTo(int index, bool isInstantSnap);
    // Glides to the child nearest the scroll view (the first of equally near ones).
    void SnapToClosest();

    RectTransform* GetContent() const;

  protected:
    void Update() override;

  private:
    void SnapToChild(int index, bool isInstantSnap);
    void PlaceContent(Vector2 position);

    Vector2 snapPosition{};
    Vector2 contentRectInitPosition{};
    float timeElapsed = 0;
};

}  // namespace tollavex
