#pragma once

#include <functional>

#include "platform/engine/Math.h"

namespace tollavex {

// Easing curves: the value at `elapsedTime` of a change of `changeInValue` from `startValue`
// spread over `duration`. A duration of 0 gives the end value.
class EaseEquations {
  public:
    EaseEquations() = delete;

    using EaseFunctionDelegate = std::function<float(float changeInValue, float elapsedTime,
                                                     float duration, float startValue)>;
    using EaseFunctionPointer = float (*)(float, float, float, float);

    static float EaseIn(float changeInValue, float elapsedTime, float duration, float startValue);
    static float EaseOut(float changeInValue, float elapsedTime, float duration, float startValue);
    // Starts a little above the start value (2^-10 of the change).
    static float EaseInExponential(float changeInValue, float elapsedTime, float duration,
                                   float startValue);
    static float EaseOutExponential(float changeInValue, float elapsedTime, float duration,
                                    float startValue);
    static float EaseOutCubic(float changeInValue, float elapsedTime, float duration,
                              float startValue);
    // Overshoots the end value and settles back on it.
    static float EaseOutBack(float changeInValue, float elapsedTime, float duration,
                             float startValue);
    // Linear.
    static float NoEase(float changeInValue, float elapsedTime, float duration, float startValue);

    static constexpr EaseFunctionPointer easeInFunction = &EaseIn;
    static constexpr EaseFunctionPointer easeOutFunction = &EaseOut;
    static constexpr EaseFunctionPointer easeOutExponentialFunction = &EaseOutExponential;
    static constexpr EaseFunctionPointer easeOutBackFunction = &EaseOutBack;
    static constexpr EaseFunctionPointer noEaseFunction = &NoEase;

    // `ease`, or the linear one when none is given.
    static EaseFunctionDelegate OrNoEase(EaseFunctionDelegate ease);

    // `ease` applied to each component.
    static Vector3 EaseVector(const EaseFunctionDelegate& ease, Vector3 changeInValue,
                              float elapsedTime, float duration, Vector3 startValue);
};

}  // namespace tollavex
