#include "motion/fading/AlphaModifierUI.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

void AlphaModifierUI::Awake() {
    if (autoAssignReferences)
        AssignReferences();
}

void AlphaModifierUI::AssignReferences() {
    const SceneObject& object = GetSceneObject();
    image = object.GetComponent<Image>();
    tmpText = object.GetComponent<UiText>();
    rawImage = object.GetComponent<RawImage>();
}

void AlphaModifierUI::AlphaTo(float alpha, float time, EaseFunction easeFunction, EndCallBack endCallBack) {
    AlphaEndedCallBack = std::move(endCallBack);
    AlphaStop();
    finalAlpha = alpha;
    if (time <= 0) {
        currentAlpha = alpha;
        WriteAlpha(alpha);
        OnFinished();
        return;
    }
    easeFunctionAlpha = EaseEquations::OrNoEase(std::move(easeFunction));
    if (const Graphic* target = Target())
        startAlpha = target->color.a;
    durationAlpha = time;
    changeInValueAlpha = alpha - startAlpha;
    elapsedTimeAlpha = 0;
    executeAlpha = true;
}

void AlphaModifierUI::OnFinished() {
    // Through a copy: the callback may start the next fade and so replace itself.
    if (auto callBack = AlphaEndedCallBack)
        callBack();
}

void AlphaModifierUI::Update() {
    if (!executeAlpha)
        return;
    elapsedTimeAlpha += static_cast<float>(GetEngine().Time().deltaTime);
    currentAlpha = easeFunctionAlpha(changeInValueAlpha, elapsedTimeAlpha, durationAlpha, startAlpha);
    WriteAlpha(currentAlpha);
    if (elapsedTimeAlpha >= durationAlpha) {
        executeAlpha = false;
        currentAlpha = finalAlpha;
        WriteAlpha(finalAlpha);
        OnFinished();
    }
}

Graphic* AlphaModifierUI::Target() const {
    if (Image* target = image.Get())
        return target;
    if (UiText* target = tmpText.Get())
        return target;
    return rawImage.Get();
}

void AlphaModifierUI::WriteAlpha(float alpha) {
    Graphic* target = Target();
    if (!target)
        return;
    // Only the alpha changes: red, green and blue are the target's own.
    target->color = target->color.WithAlpha(alpha);
    color = target->color;
}

}  // namespace tollavex
