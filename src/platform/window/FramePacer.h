#pragma once

#include <chrono>

namespace tollavex {

// Keeps a windowed program at a frame rate by sleeping out what is left of each frame.
class FramePacer {
  public:
    // Returns once one frame at `framesPerSecond` has passed since the previous frame began.
    // A frame that ran late starts the count afresh instead of rushing the next ones.
    void WaitForNextFrame(int framesPerSecond);

  private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point nextFrame{};
    bool started = false;
};

}  // namespace tollavex
