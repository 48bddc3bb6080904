#pragma once

namespace tollavex {

class ScreenUtils {
  public:
    ScreenUtils() = delete;

    // True when the safe area stops below the top of the screen (a notch or cut-out).
    static bool HasNotch();
};

}  // namespace tollavex
