#pragma once

#include <cstdint>
#include <functional>

#include "motion/animators/TransformScope.h"
#include "motion/math/BezierCurve.h"
#include "motion/math/EaseEquations.h"
#include "platform/engine/Component.h"

namespace tollavex {

// Moves its object to a target position over frame time, straight with easing or at constant
// speed along a Bézier curve. A new move replaces the running one, whose callback is dropped.
class Moveable : public Component {
  public:
    enum class MoveMode : std::int32_t { DIRECT = 0, BEZIER_CURVE = 1 };
    using EndCallBack = std::function<void()>;
    using EaseFunction = EaseEquations::EaseFunctionDelegate;

    // A duration of 0 places the object at once and calls back before returning.
    void Move(float newX, float newY, float newZ, float duration, TransformScope transformScope,
              EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    // One axis; the others keep their current values in the scope.
    void MoveX(float newX, float duration, TransformScope transformScope,
               EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    void MoveY(float newY, float duration, TransformScope transformScope,
               EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    void MoveZ(float newZ, float duration, TransformScope transformScope,
               EaseFunction easeFunction = {}, EndCallBack endCallBack = {});
    // Travels the curve (points in the scope) and ends on its last control point.
    void MoveOnBezierCurve(const BezierCurve& bezierCurve, float duration,
                           TransformScope transformScope, EndCallBack endCallBack = {});
    // Stops where the object is; the callback is not called.
    void MoveStop() { executeMove = false; }
    // Calls the end callback when one is set.
    void OnFinished();

    bool GetExecuteMove() const { return executeMove; }
    MoveMode GetMoveMode() const { return moveMode; }
    // The position applied last, in the scope of the last move.
    Vector3 GetPosition() const { return position; }

  protected:
    void Update() override;

  private:
    void MoveTo(Vector3 target, float duration, TransformScope scope, EaseFunction easeFunction,
                EndCallBack endCallBack);
    void Apply(Vector3 newPosition);

    bool executeMove = false;
    Vector3 move{};
    TransformScope transformScope = TransformScope::LOCAL;
    EaseFunction easeFunctionMove;
    Vector3 start{};
    float durationMove = 0;
    float elapsedTimeMove = 0;
    Vector3 changeInValueMove{};
    EndCallBack MoveEndedCallBack;
    Vector3 position{};
    MoveMode moveMode = MoveMode::DIRECT;
    BezierCurve bezierCurve;
};

}  // namespace tollavex
