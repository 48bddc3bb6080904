/*
 * Turns pointer input into changes of a card photo's framing. Update runs each frame: it remembers
 * the photo window a press landed in, turns later movement into shifts measured in window sizes,
 * and turns pinches and wheel turns into zooms. The framing itself is read from and written back
 * to the customizer; only the press, the drag flag and a waiting tap are kept here. Taps arrive
 * separately through OnTapped, and TakeDueSingleTap, polled with the frame time, releases a single
 * one when no second followed.
 */
#include "cards/editor/PhotoFramingGesture.h"

#include <cmath>

#include "cards/renderer/KELCardCustomizer.h"
#include "input/buttons/BaseButton.h"
#include "input/touch/MainCamera.h"
#include "input/touch/MouseUIUtils.h"
#include "input/touch/Touchable.h"
#include "motion/math/MathUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/InputState.h"
#include "platform/render/Camera.h"

namespace tollavex {

namespace {

// The window's own camera comes first and the main camera stands in. The result can be null, which
// WorldPoint passes on as no point.
Camera* CameraOf(Engine& engine, Touchable& window) {
    if (Camera* camera = window.referenceCamera.Get())
        return camera;
    return FindMainCamera(engine);
}

std::optional<Vector3> WorldPoint(Engine& engine, Touchable& window, Vector2 screen) {
    Camera* camera = CameraOf(engine, window);
    if (!camera)
        return std::nullopt;
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

Vector2 WindowSize(Touchable& window) {
    return MathUtils::GetSizeOfTransform(window.GetTransform(), true, false, 0);
}

}  // namespace

Touchable* PhotoFramingGesture::WindowAt(Engine& engine, KELCardCustomizer& card,
                                         Vector2 screen) const {
    // The first match in list order wins. Windows that are inactive or closed to input are passed
    // over, so a hidden layout cannot catch the pointer.
    for (const auto& button : card.playerImageButtons) {
        Touchable* window = button ? button->touchable.Get() : nullptr;
        if (!window || !window->inputEnabled || !window->GetSceneObject().ActiveInHierarchy())
            continue;
        // Converted anew for each window, because each may have its own reference camera.
        auto world = WorldPoint(engine, *window, screen);
        if (world && window->CheckPointInsideTouchable(world->x, world->y))
            return window;
    }
    return nullptr;
}

void PhotoFramingGesture::Update(Engine& engine, KELCardCustomizer& card, bool allowed) {
    const InputState* input = InputState::Find(engine);
    if (!input)
        return;
    if (!allowed) {
        pressedWindow = {};
        return;
    }
    const Vector2 pointer = input->GetPointerPosition();
    // The interface over the card takes the pointer first, as it takes taps.
    const bool overInterface = MouseUIUtils::IsMouseOverUIWithIgnores(engine);
    if (input->IsPointerPressedThisFrame()) {
        // Reset on every press, even outside the photo, and not on release: the tap handler may
        // ask PressWasDrag after the release has been handled.
        dragged = false;
        pressPoint = pointer;
        pressedWindow = {};
        if (Touchable* window = overInterface ? nullptr : WindowAt(engine, card, pointer))
            if (auto world = WorldPoint(engine, *window, pointer)) {
                // Stored together with `lastWorld`, so a remembered window always has a starting
                // point to measure from.
                pressedWindow = WeakRef<Touchable>(*window);
                lastWorld = *world;
            }
    }

    // There is a photo to frame only when the card shows one.
    const bool showsPhoto = card.GetPlayerImageTexture() != nullptr;
    // Read before the release below clears `pressedWindow`, so the release frame can still move or
    // pinch this window.
    Touchable* window = pressedWindow.Get();
    // The release frame moves too: the pointer may have come a long way to where it let go.
    const bool touching = input->IsPointerHeld() || input->IsPointerReleasedThisFrame();
    if (window && touching && showsPhoto) {
        // Once set, the flag holds until the next press, so bringing the pointer back to its start
        // does not make the press a tap again.
        if (MovedBeyondTap(pointer))
            dragged = true;
        const auto world = WorldPoint(engine, *window, pointer);
        const Vector2 size = WindowSize(*window);
        if (dragged && world && size.x > 0 && size.y > 0) {
            // Movement is passed as a share of the window: 1 world unit across a window 4 wide is
            // 0.25. `lastWorld` stays at the press point until the drag begins, so the first step
            // also covers the distance spent reaching the threshold.
            card.SetPhotoFraming(card.GetPhotoFraming().Moved((world->x - lastWorld.x) / size.x,
                                                              (world->y - lastWorld.y) / size.y));
            lastWorld = *world;
        }
    }
    if (input->IsPointerReleasedThisFrame())
        pressedWindow = {};

    // Two fingers pinching zoom about the first one, which the pointer follows; a press that
    // pinched is no tap.
    const float pinch = input->GetPinchScaleThisFrame();
    // A factor of 1 means no pinch. The pressed window is preferred to the one under the pointer,
    // so the zoom stays with its photo when the pointer slides off.
    if (pinch != 1 && showsPhoto && !overInterface)
        if (Touchable* under = window ? window : WindowAt(engine, card, pointer)) {
            Zoom(engine, card, *under, pinch, pointer);
            dragged = dragged || window != nullptr;
        }

    const Vector2 scroll = input->GetScrollDeltaThisFrame();
    // The wheel is ignored while a press holds a window. Notches multiply: two give 1.1 * 1.1 =
    // 1.21, and the same turn back gives the inverse factor.
    if (scroll.y != 0 && showsPhoto && !pressedWindow && !overInterface)
        if (Touchable* under = WindowAt(engine, card, pointer))
            Zoom(engine, card, *under, std::pow(WHEEL_ZOOM_STEP, scroll.y), pointer);
}

void PhotoFramingGesture::Zoom(Engine& engine, KELCardCustomizer& card, Touchable& window,
                               float factor, Vector2 screen) {
    auto world = WorldPoint(engine, window, screen);
    const Vector2 size = WindowSize(window);
    if (!world || size.x <= 0 || size.y <= 0)
        return;
    const Vector3 centre = window.GetTransform().GetPosition();
    // The fixed point of the zoom is given as an offset from the window's position, in window
    // sizes. With the window at x 10 and 4 wide, a pointer at x 11 gives 0.25.
    card.SetPhotoFraming(card.GetPhotoFraming().Zoomed(factor, (world->x - centre.x) / size.x,
                                                       (world->y - centre.y) / size.y));
}

bool PhotoFramingGesture::MovedBeyondTap(Vector2 pointer) const {
    const Vector2 moved = pointer - pressPoint;
    // Straight-line distance from the press point: a move of (6, 8) is 10 pixels and still a tap,
    // (9, 12) is 15 and a drag.
    return std::hypot(moved.x, moved.y) > DRAG_THRESHOLD_PIXELS;
}

PhotoFramingGesture::Tap PhotoFramingGesture::OnTapped(double now) {
    // A double tap uses up the waiting one, so a quick third tap starts a new wait. A tap that
    // comes too late replaces the old time with its own.
    if (pendingTapAt && now - *pendingTapAt <= DOUBLE_TAP_SECONDS) {
        pendingTapAt.reset();
        return Tap::Double;
    }
    pendingTapAt = now;
    return Tap::Single;
}

bool PhotoFramingGesture::TakeDueSingleTap(double now) {
    // The limit is the same as in OnTapped: at exactly DOUBLE_TAP_SECONDS a second tap still
    // pairs, and the single tap falls due only after that.
    if (!pendingTapAt || now - *pendingTapAt <= DOUBLE_TAP_SECONDS)
        return false;
    pendingTapAt.reset();
    return true;
}

}  // namespace tollavex
