#include "input/widgets/EventfulScrollRect.h"

namespace tollavex {

namespace {

void Raise(EventfulScrollRect::PointerEvent& event, PointerEventData& eventData) {
    if (event.HasListeners())
        event.Invoke(eventData);
}

}  // namespace

void EventfulScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    ScrollRect::OnInitializePotentialDrag(eventData);
    Raise(OnInitializePotentialDragEvent, eventData);
}

void EventfulScrollRect::OnBeginDrag(PointerEventData& eventData) {
    ScrollRect::OnBeginDrag(eventData);
    Raise(OnBeginDragEvent, eventData);
}

void EventfulScrollRect::OnDrag(PointerEventData& eventData) {
    ScrollRect::OnDrag(eventData);
    Raise(OnDragEvent, eventData);
}

void EventfulScrollRect::OnEndDrag(PointerEventData& eventData) {
    ScrollRect::OnEndDrag(eventData);
    Raise(OnEndDragEvent, eventData);
}

void EventfulScrollRect::OnScroll(PointerEventData& eventData) {
    ScrollRect::OnScroll(eventData);
    Raise(OnScrollEvent, eventData);
}

}  // namespace tollavex
