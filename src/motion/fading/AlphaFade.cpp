#include "motion/fading/AlphaFade.h"

#include "platform/engine/Engine.h"

namespace tollavex {

void AlphaFade::AlphaTo(float alpha, float time, EaseFunction easeFunction,
                        EndCallBack endCallBack) {
    AlphaEndedCallBack = std::move(endCallBack);
    AlphaStop();
    finalAlpha = alpha;
    // A negative time has nothing to ease over either.
    if (time <= 0) {
        currentAlpha = alpha;
        SetAtOnce(alpha);
        OnFinished();
        return;
    }
    easeFunctionAlpha = EaseEquations::OrNoEase(std::move(easeFunction));
    if (const auto current = ReadAlpha())
        startAlpha = *current;
    durationAlpha = time;
    changeInValueAlpha = alpha - startAlpha;
    elapsedTimeAlpha = 0;
    executeAlpha = true;
}

void AlphaFade::OnFinished() {
    // Through a copy: the callback may start the next fade and so replace itself.
    if (auto callBack = AlphaEndedCallBack)
        callBack();
}

void AlphaFade::Update() {
    if (!executeAlpha)
        return;
    elapsedTimeAlpha += static_cast<float>(GetEngine().Time().deltaTime);
    currentAlpha =
        easeFunctionAlpha(changeInValueAlpha, elapsedTimeAlpha, durationAlpha, startAlpha);
    WriteAlpha(currentAlpha);
    if (elapsedTimeAlpha >= durationAlpha) {
        executeAlpha = false;
        currentAlpha = finalAlpha;
        WriteAlpha(finalAlpha);
        OnFinished();
    }
}

}  // namespace tollavex
