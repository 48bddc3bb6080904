#pragma once

// What the segmentation benchmarks share: where their test portraits are and a stopwatch.

#include <chrono>
#include <string>

namespace tollavex::bench {

// Photographs of python3-skimage's data folder: the astronaut is public domain (NASA), the
// cameraman CC0.
inline const std::string SKIMAGE_DATA = "/usr/lib/python3/dist-packages/skimage/data/";

// Milliseconds since `since`.
inline double MsSince(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since)
        .count();
}

}  // namespace tollavex::bench
