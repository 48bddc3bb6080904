#include "services/screen/TargetFrameRate.h"

#include "platform/device/FramePacing.h"

namespace tollavex {

void TargetFrameRate::OnSingletonReady(bool isActiveSingleton) {
    if (isActiveSingleton)
        FramePacing::SetTargetFrameRate(TARGET_FRAME_RATE);
}

}  // namespace tollavex
