#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/InputKey.h"

namespace tollavex {

class Engine;

// One thing typed in a frame: UTF-8 text or an editing key, in the order they came.
using KeyboardInput = std::variant<std::string, KeyPress>;

// The pointer and keyboard of one engine, as the current frame sees them. The desktop window,
// tests and scripts inject events at any time; they wait in a queue and are applied at the
// engine's input point, in order.
//
// A press or a release is the only pointer change of its frame: a press and a release that
// arrive together are seen in two consecutive frames (press frame, then release frame), and
// whatever came after a change waits for the next frame, so nothing is lost or reordered.
//
// Pointer positions are screen-surface pixels with the origin at the bottom left. Main thread
// only. Construct it right after the engine (before anything that reads input at the input
// point) and destroy it before the engine; at most one per engine.
class InputState {
  public:
    explicit InputState(Engine& engine);
    ~InputState();
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // The service of `engine`; none when it has none.
    static InputState* Find(const Engine& engine);

    bool IsPointerPressedThisFrame() const { return pressedThisFrame; }
    // From the press frame up to, not including, the release frame.
    bool IsPointerHeld() const { return held; }
    bool IsPointerReleasedThisFrame() const { return releasedThisFrame; }
    // The last position the pointer was seen at (pressed, released or moved).
    Vector2 GetPointerPosition() const { return pointerPosition; }
    // Wheel turns this frame, summed: y above 0 scrolls up (away from the user), x above 0
    // to the right; one notch is 1.
    Vector2 GetScrollDeltaThisFrame() const { return scrollThisFrame; }
    // How far two fingers spread this frame, as a factor: above 1 apart, below 1 together,
    // 1 when they did not pinch.
    float GetPinchScaleThisFrame() const { return pinchThisFrame; }

    // Text typed this frame, joined; editing keys are left out.
    const std::string& GetTextThisFrame() const { return textThisFrame; }
    const std::vector<KeyboardInput>& GetKeyboardInputThisFrame() const {
        return keyboardThisFrame;
    }
    bool WasKeyPressedThisFrame(InputKey key) const;
    // Files dropped onto the window this frame, in the order they came.
    const std::vector<std::string>& GetDroppedFilesThisFrame() const { return droppedThisFrame; }

    void InjectPointerDown(Vector2 position);
    void InjectPointerUp(Vector2 position);
    void InjectPointerMove(Vector2 position);
    void InjectScroll(Vector2 delta);
    // Factors that are not above 0 are dropped.
    void InjectPinch(float scale);
    // Text that is not valid UTF-8 is dropped with a log line.
    void InjectText(std::string_view utf8);
    void InjectKey(KeyPress press);
    void InjectKey(InputKey key) { InjectKey(KeyPress{key, false}); }
    void InjectDroppedFile(std::string path);

    // Events injected but not yet applied to a frame.
    bool HasPendingEvents() const { return !queue.empty(); }

    // The input point of a frame; the engine calls it through its input hook.
    void BeginFrame();

  private:
    enum class PointerChange { Down, Up, Move, Scroll, Pinch };
    struct PointerEvent {
        PointerChange change;
        Vector2 value;  // the position, the scroll delta, or the pinch factor in x
    };
    struct DroppedFile {
        std::string path;
    };
    using Event = std::variant<PointerEvent, KeyboardInput, DroppedFile>;

    // False when the event must wait for the next frame.
    bool Apply(const PointerEvent& event, bool& changedThisFrame);

    Engine& engine;
    int hookId = 0;
    std::deque<Event> queue;
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vector2 pointerPosition{};
    Vector2 scrollThisFrame{};
    float pinchThisFrame = 1;
    std::string textThisFrame;
    std::vector<KeyboardInput> keyboardThisFrame;
    std::vector<std::string> droppedThisFrame;
};

}  // namespace tollavex
