#pragma once

namespace tollavex {

// The frame rate the program aims for. The app sets it; the desktop program paces its frames
// by it (headless runs step as fast as they can).
class FramePacing {
  public:
    FramePacing() = delete;

    // No target: the program's own pace (the display's refresh).
    static constexpr int NO_TARGET = -1;

    // Frames per second, or NO_TARGET.
    static int TargetFrameRate();
    // Zero and negative values mean NO_TARGET.
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace tollavex
