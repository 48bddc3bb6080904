#pragma once

namespace tollavex {

class Engine;

// The keyboard a focused input field raises: on a phone the on-screen keyboard, on the
// desktop the window's text input. A program that has one attaches it as an engine service;
// without one, fields still take injected typing.
class TouchScreenKeyboard {
  public:
    virtual ~TouchScreenKeyboard() = default;

    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // The engine's keyboard; none when it has none.
    static TouchScreenKeyboard* Find(const Engine& engine);
};

}  // namespace tollavex
