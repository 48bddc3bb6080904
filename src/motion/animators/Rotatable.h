#pragma once

#include <cstdint>
#include <functional>

#include "motion/animators/TransformScope.h"
#include "motion/math/EaseEquations.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Turns its object to target Euler angles (degrees) over frame time. A new turn replaces the
// running one, whose callback is dropped.
class Rotatable : public Component {
  public:
    // SHORT turns each axis at most half way round; LONG turns by the plain difference of
    // the angles as they read in [0, 360).
    enum class RotateMode : std::int32_t { LONG = 0, SHORT = 1 };
    using EndCallBack = std::function<void()>;
    using EaseFunction = EaseEquations::EaseFunctionDelegate;

    // A duration of 0 sets the angles at once and calls back before returning.
    void RotateTo(float x, float y, float z, float duration, RotateMode rotateMode,
                  TransformScope transformScope, EaseFunction easeFunction = {},
                  EndCallBack endCallBack = {});
    // One axis; the others keep their current angles in the scope.
    void RotateToX(float angle, float duration, RotateMode rotateMode,
                   TransformScope transformScope, EaseFunction easeFunction = {},
                   EndCallBack endCallBack = {});
    void RotateToY(float angle, float duration, RotateMode rotateMode,
                   TransformScope transformScope, EaseFunction easeFunction = {},
                   EndCallBack endCallBack = {});
    void RotateToZ(float angle, float duration, RotateMode rotateMode,
                   TransformScope transformScope, EaseFunction easeFunction = {},
                   EndCallBack endCallBack = {});
    // Turns by the amounts from the current angles, the long way when an amount says so.
    void RotateBy(float amountX, float amountY, float amountZ, float duration,
                  TransformScope transformScope, EaseFunction easeFunction = {},
                  EndCallBack endCallBack = {});
    void RotateByX(float amount, float duration, TransformScope transformScope,
                   EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    void RotateByY(float amount, float duration, TransformScope transformScope,
                   EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    void RotateByZ(float amount, float duration, TransformScope transformScope,
                   EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    // Stops where the object is; the callback is not called.
    void RotateStop() { executeRotate = false; }
    // Calls the end callback when one is set.
    void OnFinished();

    bool GetExecuteRotate() const { return executeRotate; }

  protected:
    void Update() override;

  private:
    void BeginRotation(Vector3 startAngles, Vector3 targetAngles, float duration,
                       TransformScope scope, EaseFunction easeFunction, EndCallBack endCallBack);

    bool executeRotate = false;
    Vector3 rotate{};
    TransformScope transformScope = TransformScope::LOCAL;
    EaseFunction easeFunctionRotate;
    Vector3 start{};
    float durationRotate = 0;
    float elapsedTimeRotate = 0;
    Vector3 changeInValueRotate{};
    EndCallBack RotateEndedCallBack;
};

}  // namespace tollavex
