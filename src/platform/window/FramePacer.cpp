#include "platform/window/FramePacer.h"

#include <algorithm>
#include <thread>

namespace tollavex {

void FramePacer::WaitForNextFrame(int framesPerSecond) {
    const auto period = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)));
    const auto now = Clock::now();
    if (!started || now >= nextFrame + period) {
        started = true;
        nextFrame = now + period;
        return;
    }
    std::this_thread::sleep_until(nextFrame);
    nextFrame += period;
}

}  // namespace tollavex
