#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"

namespace tollavex {

// Calls functions after a number of seconds of frame time, each delay pausable on its own.
class Delayer : public Component {
  public:
    struct Delay {
        using CallBack = std::function<void(Delay&)>;

        Delay() = default;
        Delay(float delayDuration, CallBack delayCallBack)
            : DelayDuration(delayDuration), DelayCallBack(std::move(delayCallBack)) {}

        float DelayDuration = 0;
        float ElapsedTime = 0;
        CallBack DelayCallBack;
        // False while paused.
        bool ExecuteDelay = true;
        bool IsCompleted = false;
    };
    using DelayHandle = std::shared_ptr<Delay>;

    // A time of 0 calls the callback before returning and lists nothing. Any other time, also a
    // negative one, is listed; a time at or below one frame completes in the next frame.
    DelayHandle AddDelay(float time, Delay::CallBack callBack);
    void PauseDelay(const DelayHandle& delay);
    void ResumeDelay(const DelayHandle& delay);
    void PauseAllDelays();
    void ResumeAllDelays();
    // Its callback is never called, also when it completed earlier in this frame.
    void RemoveDelay(const DelayHandle& delay);
    // Unlists every delay; the delays themselves are left as they are.
    void RemoveAllDelays();
    int GetDelaysCount() const { return static_cast<int>(delaysList.size()); }

  protected:
    void Update() override;

  private:
    std::vector<DelayHandle> delaysList;
    std::vector<DelayHandle> delaysToCallCallbacksList;
    DelayHandle currentDelay;
};

}  // namespace tollavex
