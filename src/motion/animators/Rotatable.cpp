#include "motion/animators/Rotatable.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace tollavex {

namespace {

// Moves the target by a whole turn when that makes the way there shorter.
float ShortWay(float start, float target) {
    const float change = target - start;
    if (change > 180)
        return target - 360;
    if (change < -180)
        return target + 360;
    return target;
}

}  // namespace

void Rotatable::RotateTo(float x, float y, float z, float duration, RotateMode rotateMode,
                         TransformScope scope, EaseFunction easeFunction, EndCallBack endCallBack) {
    const Vector3 startAngles = GetEulerAnglesIn(GetTransform(), scope);
    Vector3 target{x, y, z};
    if (rotateMode == RotateMode::SHORT)
        target = {ShortWay(startAngles.x, x), ShortWay(startAngles.y, y),
                  ShortWay(startAngles.z, z)};
    BeginRotation(startAngles, target, duration, scope, std::move(easeFunction),
                  std::move(endCallBack));
}

void Rotatable::RotateToX(float angle, float duration, RotateMode rotateMode, TransformScope scope,
                          EaseFunction easeFunction, EndCallBack endCallBack) {
    const Vector3 current = GetEulerAnglesIn(GetTransform(), scope);
    RotateTo(angle, current.y, current.z, duration, rotateMode, scope, std::move(easeFunction),
             std::move(endCallBack));
}

void Rotatable::RotateToY(float angle, float duration, RotateMode rotateMode, TransformScope scope,
                          EaseFunction easeFunction, EndCallBack endCallBack) {
    const Vector3 current = GetEulerAnglesIn(GetTransform(), scope);
    RotateTo(current.x, angle, current.z, duration, rotateMode, scope, std::move(easeFunction),
             std::move(endCallBack));
}

void Rotatable::RotateToZ(float angle, float duration, RotateMode rotateMode, TransformScope scope,
                          EaseFunction easeFunction, EndCallBack endCallBack) {
    const Vector3 current = GetEulerAnglesIn(GetTransform(), scope);
    RotateTo(current.x, current.y, angle, duration, rotateMode, scope, std::move(easeFunction),
             std::move(endCallBack));
}

void Rotatable::RotateBy(float amountX, float amountY, float amountZ, float duration,
                         TransformScope scope, EaseFunction easeFunction, EndCallBack endCallBack) {
    const Vector3 startAngles = GetEulerAnglesIn(GetTransform(), scope);
    BeginRotation(startAngles, startAngles + Vector3{amountX, amountY, amountZ}, duration, scope,
                  std::move(easeFunction), std::move(endCallBack));
}

void Rotatable::RotateByX(float amount, float duration, TransformScope scope,
                          EaseFunction easeFunction, EndCallBack endCallBack) {
    RotateBy(amount, 0, 0, duration, scope, std::move(easeFunction), std::move(endCallBack));
}

void Rotatable::RotateByY(float amount, float duration, TransformScope scope,
                          EaseFunction easeFunction, EndCallBack endCallBack) {
    RotateBy(0, amount, 0, duration, scope, std::move(easeFunction), std::move(endCallBack));
}

void Rotatable::RotateByZ(float amount, float duration, TransformScope scope,
                          EaseFunction easeFunction, EndCallBack endCallBack) {
    RotateBy(0, 0, amount, duration, scope, std::move(easeFunction), std::move(endCallBack));
}

void Rotatable::BeginRotation(Vector3 startAngles, Vector3 targetAngles, float duration,
                              TransformScope scope, EaseFunction easeFunction,
                              EndCallBack endCallBack) {
    RotateEndedCallBack = std::move(endCallBack);
    RotateStop();
    rotate = targetAngles;
    transformScope = scope;
    if (duration == 0) {
        SetEulerAnglesIn(GetTransform(), scope, rotate);
        OnFinished();
        return;
    }
    easeFunctionRotate = EaseEquations::OrNoEase(std::move(easeFunction));
    start = startAngles;
    changeInValueRotate = targetAngles - startAngles;
    durationRotate = duration;
    elapsedTimeRotate = 0;
    executeRotate = true;
}

void Rotatable::OnFinished() {
    // Through a copy: the callback may start the next turn and so replace itself.
    if (auto callBack = RotateEndedCallBack)
        callBack();
}

void Rotatable::Update() {
    if (!executeRotate)
        return;
    elapsedTimeRotate += static_cast<float>(GetEngine().Time().deltaTime);
    SetEulerAnglesIn(GetTransform(), transformScope,
                     EaseEquations::EaseVector(easeFunctionRotate, changeInValueRotate,
                                               elapsedTimeRotate, durationRotate, start));
    if (elapsedTimeRotate >= durationRotate) {
        executeRotate = false;
        SetEulerAnglesIn(GetTransform(), transformScope, rotate);
        OnFinished();
    }
}

}  // namespace tollavex
