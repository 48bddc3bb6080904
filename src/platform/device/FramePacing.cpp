#include "platform/device/FramePacing.h"

#include <atomic>

namespace tollavex {

namespace {

std::atomic<int> targetFrameRate{FramePacing::NO_TARGET};

}  // namespace

int FramePacing::TargetFrameRate() {
    return targetFrameRate.load();
}

void FramePacing::SetTargetFrameRate(int framesPerSecond) {
    targetFrameRate.store(framesPerSecond > 0 ? framesPerSecond : NO_TARGET);
}

}  // namespace tollavex
