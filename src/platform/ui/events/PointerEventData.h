#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/WeakRef.h"
#include "platform/ui/events/RaycastResult.h"

namespace tollavex {

// The pointer as the event system sees it during one press, handed to every handler.
// Positions are screen pixels, origin bottom left.
struct PointerEventData {
    Vector2 position{};
    // Movement since the previous frame.
    Vector2 delta{};
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The object that took the press (its down handler, or else its click handler).
    WeakRef<SceneObject> pointerPress;
    // What the press hit, handler or not.
    WeakRef<SceneObject> rawPointerPress;
    // The object that takes the drag events of this press.
    WeakRef<SceneObject> pointerDrag;
    // A release over pointerPress clicks it; a drag that starts elsewhere takes that away.
    bool eligibleForClick = false;
    bool dragging = false;
    // Off (a handler may turn it off when the drag may begin), a drag begins with any move.
    bool useDragThreshold = true;
};

}  // namespace tollavex
