#include "motion/animators/Moveable.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace tollavex {

namespace {

float FiniteOrZero(float value) {
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void Moveable::Move(float newX, float newY, float newZ, float duration, TransformScope scope,
                    EaseFunction easeFunction, EndCallBack endCallBack) {
    MoveTo({newX, newY, newZ}, duration, scope, std::move(easeFunction), std::move(endCallBack));
}

void Moveable::MoveX(float newX, float duration, TransformScope scope, EaseFunction easeFunction,
                     EndCallBack endCallBack) {
    Vector3 target = GetPositionIn(GetTransform(), scope);
    target.x = newX;
    MoveTo(target, duration, scope, std::move(easeFunction), std::move(endCallBack));
}

void Moveable::MoveY(float newY, float duration, TransformScope scope, EaseFunction easeFunction,
                     EndCallBack endCallBack) {
    Vector3 target = GetPositionIn(GetTransform(), scope);
    target.y = newY;
    MoveTo(target, duration, scope, std::move(easeFunction), std::move(endCallBack));
}

void Moveable::MoveZ(float newZ, float duration, TransformScope scope, EaseFunction easeFunction,
                     EndCallBack endCallBack) {
    Vector3 target = GetPositionIn(GetTransform(), scope);
    target.z = newZ;
    MoveTo(target, duration, scope, std::move(easeFunction), std::move(endCallBack));
}

void Moveable::MoveTo(Vector3 target, float duration, TransformScope scope,
                      EaseFunction easeFunction, EndCallBack endCallBack) {
    MoveEndedCallBack = std::move(endCallBack);
    MoveStop();
    move = target;
    transformScope = scope;
    if (duration == 0) {
        Apply(move);
        OnFinished();
        return;
    }
    easeFunctionMove = EaseEquations::OrNoEase(std::move(easeFunction));
    start = GetPositionIn(GetTransform(), scope);
    changeInValueMove = move - start;
    durationMove = duration;
    elapsedTimeMove = 0;
    moveMode = MoveMode::DIRECT;
    executeMove = true;
}

void Moveable::MoveOnBezierCurve(const BezierCurve& curve, float duration, TransformScope scope,
                                 EndCallBack endCallBack) {
    MoveEndedCallBack = std::move(endCallBack);
    MoveStop();
    bezierCurve = curve;
    move = curve.GetControlPoints().back();
    transformScope = scope;
    if (duration == 0) {
        Apply(move);
        OnFinished();
        return;
    }
    start = GetPositionIn(GetTransform(), scope);
    durationMove = duration;
    elapsedTimeMove = 0;
    moveMode = MoveMode::BEZIER_CURVE;
    executeMove = true;
}

void Moveable::OnFinished() {
    // Through a copy: the callback may start the next move and so replace itself.
    if (auto callBack = MoveEndedCallBack)
        callBack();
}

void Moveable::Apply(Vector3 newPosition) {
    position = newPosition;
    SetPositionIn(GetTransform(), transformScope, newPosition);
}

void Moveable::Update() {
    if (!executeMove)
        return;
    elapsedTimeMove += static_cast<float>(GetEngine().Time().deltaTime);

    Vector3 next;
    if (moveMode == MoveMode::DIRECT) {
        next = EaseEquations::EaseVector(easeFunctionMove, changeInValueMove, elapsedTimeMove,
                                         durationMove, start);
    } else {
        const float targetLength = bezierCurve.GetTotalArcLength() * elapsedTimeMove / durationMove;
        next =
            bezierCurve.GetPointAtTime(bezierCurve.GetParametricValueForTargetLength(targetLength));
    }
    Apply({FiniteOrZero(next.x), FiniteOrZero(next.y), FiniteOrZero(next.z)});

    if (elapsedTimeMove >= durationMove) {
        executeMove = false;
        Apply(move);
        OnFinished();
    }
}

}  // namespace tollavex
