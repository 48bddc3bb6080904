#pragma once

#include <optional>

#include <SDL.h>

#include "platform/engine/Math.h"
#include "platform/input/InputKey.h"
#include "platform/input/TouchPinch.h"

namespace tollavex {

class DesktopWindow;
class Engine;
class InputState;

// Moves SDL's events into the engine: the primary mouse button (touches arrive as it too) and
// its motion as the pointer, the wheel as scrolling, two fingers spreading or closing on a
// touch screen as a pinch, SDL text input as typed text, the editing keys, files dropped onto
// the window, and window focus.
class SdlEventPump {
  public:
    SdlEventPump(DesktopWindow& window, InputState& input, Engine& engine);

    // Drains every waiting event; false once the window was closed or the program told to quit.
    bool Pump(int surfaceWidth, int surfaceHeight);

    static std::optional<InputKey> KeyOf(SDL_Keycode key);

  private:
    void Handle(const SDL_Event& event, int surfaceWidth, int surfaceHeight);

    DesktopWindow& window;
    InputState& input;
    Engine& engine;
    bool buttonDown = false;
    bool quit = false;
    Vector2 lastPosition{};
    TouchPinch pinch;
};

}  // namespace tollavex
