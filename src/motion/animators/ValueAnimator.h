#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "motion/math/EaseEquations.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Animates plain numbers over frame time and reports each step to a callback.
class ValueAnimator : public Component {
  public:
    struct AnimatedValue {
        using CallBack = std::function<void(AnimatedValue&)>;

        float startValue = 0;
        float endValue = 0;
        float duration = 0;
        float elapsedTime = 0;
        float changeInValue = 0;
        float currentValue = 0;
        CallBack callback;
        CallBack endCallback;
        EaseEquations::EaseFunctionDelegate easeFunction;
        // False while paused or once finished.
        bool shouldExecute = true;
    };
    using AnimatedValueHandle = std::shared_ptr<AnimatedValue>;

    // A duration of 0 sets the end value and calls callback, then endCallback, before
    // returning; nothing is listed. The ease defaults to the linear one.
    AnimatedValueHandle AnimateValue(float startValue, float endValue, float duration,
                                     AnimatedValue::CallBack callback = {},
                                     AnimatedValue::CallBack endCallback = {},
                                     EaseEquations::EaseFunctionDelegate easeFunction = {});
    // Time stops; the value stays listed.
    void PauseAnimateValue(const AnimatedValueHandle& value);
    void ResumeAnimateValue(const AnimatedValueHandle& value);
    // Unlists the value; no callback is called.
    void StopAnimateValue(const AnimatedValueHandle& value);

    const std::vector<AnimatedValueHandle>& GetAnimatedValues() const { return animatedValues; }

  protected:
    void Update() override;

  private:
    std::vector<AnimatedValueHandle> animatedValues;
};

}  // namespace tollavex
