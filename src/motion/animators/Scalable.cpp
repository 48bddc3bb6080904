#include "motion/animators/Scalable.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace tollavex {

void Scalable::ScaleTo(float newScaleX, float newScaleY, float newScaleZ, float duration,
                       EaseFunction easeFunction, EndCallBack endCallBack) {
    ScaleEndedCallBack = std::move(endCallBack);
    ScaleStop();
    scale = {newScaleX, newScaleY, newScaleZ};
    if (duration == 0) {
        GetTransform().localScale = scale;
        OnFinished();
        return;
    }
    easeFunctionScale = EaseEquations::OrNoEase(std::move(easeFunction));
    start = GetTransform().localScale;
    changeInValueScale = scale - start;
    durationScale = duration;
    elapsedTimeScale = 0;
    executeScale = true;
}

void Scalable::OnFinished() {
    // Through a copy: the callback may start the next scaling and so replace itself.
    if (auto callBack = ScaleEndedCallBack)
        callBack();
}

void Scalable::Update() {
    if (!executeScale)
        return;
    elapsedTimeScale += static_cast<float>(GetEngine().Time().deltaTime);
    GetTransform().localScale = EaseEquations::EaseVector(easeFunctionScale, changeInValueScale,
                                                          elapsedTimeScale, durationScale, start);
    if (elapsedTimeScale >= durationScale) {
        executeScale = false;
        GetTransform().localScale = scale;
        OnFinished();
    }
}

}  // namespace tollavex
