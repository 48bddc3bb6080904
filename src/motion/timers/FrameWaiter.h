#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Component.h"

namespace tollavex {

// Calls one function a number of frames later.
class FrameWaiter : public Component {
  public:
    using CallBack = std::function<void()>;

    // Calls `callBack` on the (frames + 1)-th frame after this one, so 0 means the next frame
    // (a negative count as well). A call while waiting replaces the pending wait.
    void WaitForFrames(int frames, CallBack callBack);

    bool IsWaiting() const { return executeWaitForFrames; }

  protected:
    void Update() override;

  private:
    bool executeWaitForFrames = false;
    CallBack WaitForNextFrameCallBack;
    CallBack CurrentWaitForNextFrameCallBack;
    int passedFrames = 0;
    int framesToWait = 0;
    // The frame of the call: it never counts, whether this Update runs before or after it.
    uint64_t startFrame = 0;
};

}  // namespace tollavex
