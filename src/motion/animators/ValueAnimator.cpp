#include "motion/animators/ValueAnimator.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace tollavex {

namespace {

// Through a copy: a callback may replace itself on the value while it runs.
void Call(const ValueAnimator::AnimatedValue::CallBack& callBack,
          ValueAnimator::AnimatedValue& value) {
    if (auto copy = callBack)
        copy(value);
}

}  // namespace

ValueAnimator::AnimatedValueHandle ValueAnimator::AnimateValue(
    float startValue, float endValue, float duration, AnimatedValue::CallBack callback,
    AnimatedValue::CallBack endCallback, EaseEquations::EaseFunctionDelegate easeFunction) {
    auto value = std::make_shared<AnimatedValue>();
    value->startValue = startValue;
    value->endValue = endValue;
    value->duration = duration;
    value->changeInValue = endValue - startValue;
    value->currentValue = startValue;
    value->callback = std::move(callback);
    value->endCallback = std::move(endCallback);
    value->easeFunction = EaseEquations::OrNoEase(std::move(easeFunction));
    if (duration == 0) {
        value->currentValue = endValue;
        value->shouldExecute = false;
        Call(value->callback, *value);
        Call(value->endCallback, *value);
    } else {
        animatedValues.push_back(value);
    }
    return value;
}

void ValueAnimator::PauseAnimateValue(const AnimatedValueHandle& value) {
    if (value)
        value->shouldExecute = false;
}

void ValueAnimator::ResumeAnimateValue(const AnimatedValueHandle& value) {
    if (value)
        value->shouldExecute = true;
}

void ValueAnimator::StopAnimateValue(const AnimatedValueHandle& value) {
    if (!value)
        return;
    value->shouldExecute = false;
    std::erase(animatedValues, value);
}

void ValueAnimator::Update() {
    const auto frameTime = static_cast<float>(GetEngine().Time().deltaTime);
    // Callbacks may start or stop values: walk a copy. A value stopped meanwhile no longer
    // executes; one started meanwhile waits for the next frame.
    const auto values = animatedValues;
    for (size_t i = values.size(); i-- > 0;) {
        AnimatedValue& value = *values[i];
        if (!value.shouldExecute || std::find(animatedValues.begin(), animatedValues.end(),
                                              values[i]) == animatedValues.end())
            continue;
        value.elapsedTime += frameTime;
        if (value.duration > value.elapsedTime) {
            value.currentValue = value.easeFunction(value.changeInValue, value.elapsedTime,
                                                    value.duration, value.startValue);
            Call(value.callback, value);
        } else {
            value.shouldExecute = false;
            value.currentValue = value.endValue;
            std::erase(animatedValues, values[i]);
            Call(value.callback, value);
            Call(value.endCallback, value);
        }
    }
}

}  // namespace tollavex
