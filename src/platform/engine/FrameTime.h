#pragma once

#include <cstdint>

namespace tollavex {

// Time as the frame loop sees it.
struct FrameTime {
    double deltaTime = 0;     // seconds the current frame stands for
    double time = 0;          // sum of deltaTime since start
    uint64_t frameCount = 0;  // frames begun since start
    double realtimeSinceStartup = 0;
};

}  // namespace tollavex
