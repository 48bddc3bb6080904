#pragma once

// The fan's hands on the card's photo in the card editor: a drag moves the photo in its window,
// the wheel or a two-finger pinch zooms it about the pointer, a double tap puts it back as it
// came. A single tap on a
// photo still opens the picture panel, once no second tap can follow. The editor owns one and
// feeds it every frame.

#include <optional>

#include "platform/engine/Math.h"
#include "platform/engine/WeakRef.h"

namespace tollavex {

class Engine;
class KELCardCustomizer;
class Touchable;

class PhotoFramingGesture {
  public:
    // A second tap within this much frame time makes a double tap.
    static constexpr double DOUBLE_TAP_SECONDS = 0.3;
    // Screen pixels the pointer moves while pressed before a press becomes a drag.
    static constexpr float DRAG_THRESHOLD_PIXELS = 12;
    // The zoom of one wheel notch.
    static constexpr float WHEEL_ZOOM_STEP = 1.1f;

    enum class Tap { Single, Double };

    // One frame of pointer input on the layout of `card` shown now. `allowed` is false while
    // something covers the card (a panel, a question); a drag under way ends then. A press or a
    // wheel turn over the interface is not the photo's.
    void Update(Engine& engine, KELCardCustomizer& card, bool allowed);

    // True when the press ending at `releasePoint` was a drag, not a tap (also when its
    // release is seen before this frame's Update).
    bool PressWasDrag(Vector2 releasePoint) const {
        return dragged || MovedBeyondTap(releasePoint);
    }
    // A tap on the photo at frame time `now`: the second of a double tap, or a single one
    // that is due once the double-tap time has passed.
    Tap OnTapped(double now);
    // True once, when a single tap's wait is over.
    bool TakeDueSingleTap(double now);
    // Forgets a single tap that is waiting (the photo went, the editor is leaving).
    void CancelPendingTap() { pendingTapAt.reset(); }

  private:
    // The photo window of the shown layout whose area holds the screen point; none outside.
    Touchable* WindowAt(Engine& engine, KELCardCustomizer& card, Vector2 screen) const;
    bool MovedBeyondTap(Vector2 pointer) const;
    void Zoom(Engine& engine, KELCardCustomizer& card, Touchable& window, float factor,
              Vector2 screen);

    // The window the pointer went down in; none when the press was elsewhere.
    WeakRef<Touchable> pressedWindow;
    bool dragged = false;
    Vector2 pressPoint{};
    Vector3 lastWorld{};
    std::optional<double> pendingTapAt;
};

}  // namespace tollavex
