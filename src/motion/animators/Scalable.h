#pragma once

#include <functional>

#include "motion/math/EaseEquations.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Scales its object (local scale) to a target over frame time. A new scaling replaces the
// running one, whose callback is dropped.
class Scalable : public Component {
  public:
    using EndCallBack = std::function<void()>;
    using EaseFunction = EaseEquations::EaseFunctionDelegate;

    // A duration of 0 sets the scale at once and calls back before returning.
    void ScaleTo(float newScaleX, float newScaleY, float newScaleZ, float duration,
                 EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    // Stops at the current scale; the callback is not called.
    void ScaleStop() { executeScale = false; }
    // Calls the end callback when one is set.
    void OnFinished();

    bool GetExecuteScale() const { return executeScale; }

  protected:
    void Update() override;

  private:
    bool executeScale = false;
    Vector3 scale{};
    EaseFunction easeFunctionScale;
    Vector3 start{};
    float durationScale = 0;
    float elapsedTimeScale = 0;
    Vector3 changeInValueScale{};
    EndCallBack ScaleEndedCallBack;
};

}  // namespace tollavex
