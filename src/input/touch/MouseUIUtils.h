#pragma once

namespace tollavex {

class Engine;

// Whether the pointer is over the interface, so a tap there is not also a tap on the 2D
// scene below it.
class MouseUIUtils {
  public:
    MouseUIUtils() = delete;

    // True when an interface raycast target lies under the pointer, not counting those on
    // objects marked MouseUIClickThrough. False without pointer input.
    static bool IsMouseOverUIWithIgnores(Engine& engine);
};

}  // namespace tollavex
