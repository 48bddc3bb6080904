#include "motion/timers/FrameWaiter.h"

#include <utility>

#include "platform/engine/Engine.h"

namespace tollavex {

void FrameWaiter::WaitForFrames(int frames, CallBack callBack) {
    WaitForNextFrameCallBack = std::move(callBack);
    passedFrames = 0;
    framesToWait = frames;
    startFrame = GetEngine().Time().frameCount;
    executeWaitForFrames = true;
}

void FrameWaiter::Update() {
    if (!executeWaitForFrames || GetEngine().Time().frameCount == startFrame)
        return;
    passedFrames += 1;
    if (passedFrames <= framesToWait)
        return;
    executeWaitForFrames = false;
    CurrentWaitForNextFrameCallBack = std::exchange(WaitForNextFrameCallBack, nullptr);
    // Through a copy: the callback may start the next wait, or fire again later.
    if (auto callBack = CurrentWaitForNextFrameCallBack)
        callBack();
}

}  // namespace tollavex
