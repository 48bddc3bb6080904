#pragma once

#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/events/UiEvent.h"
#include "platform/ui/widgets/ScrollRect.h"

namespace tollavex {

// A scroll view that tells others about its drags and wheel turns, after handling each itself.
class EventfulScrollRect : public ScrollRect {
  public:
    using PointerEvent = UiEvent<PointerEventData&>;

    PointerEvent OnInitializePotentialDragEvent;
    PointerEvent OnBeginDragEvent;
    PointerEvent OnDragEvent;
    PointerEvent OnEndDragEvent;
    PointerEvent OnScrollEvent;

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;
};

}  // namespace tollavex
