#pragma once

#include <optional>

#include "platform/device/ScreenRect.h"

namespace tollavex {

// The screen the app draws on, in pixels: the window's drawable area on desktop, the
// off-screen surface when headless. The program keeps it up to date; the app only reads it.
class Screen {
  public:
    Screen() = delete;

    static constexpr int DEFAULT_WIDTH = 1080;
    static constexpr int DEFAULT_HEIGHT = 1920;

    static int Width();
    static int Height();
    // Sizes below one pixel are taken as one.
    static void SetSize(int width, int height);

    // Where nothing covers the screen (origin bottom left): the simulated area clipped to the
    // screen when one is set, else the whole screen. A simulated area wholly off the screen
    // is ignored.
    static ScreenRect SafeArea();
    // A notch or cut-out to simulate (--safe-area); none for the whole window.
    static void SetSimulatedSafeArea(std::optional<ScreenRect> area);

    // Back to the default size and no simulated area (tests).
    static void Reset();
};

}  // namespace tollavex
