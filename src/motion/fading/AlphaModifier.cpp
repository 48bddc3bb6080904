#include "motion/fading/AlphaModifier.h"

#include "motion/fading/DrawableAlpha.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {

void AlphaModifier::Awake() {
    if (autoAssignReferences)
        AssignReferences();
}

void AlphaModifier::AssignReferences() {
    const SceneObject& object = GetSceneObject();
    spriteRenderer = object.GetComponent<SpriteRenderer>();
    meshRenderer = object.GetComponent<MeshRenderer>();
    tmpText = object.GetComponent<TextLabel>();
}

void AlphaModifier::AlphaTo(float alpha, float time, EaseFunction easeFunction,
                            EndCallBack endCallBack) {
    AlphaEndedCallBack = std::move(endCallBack);
    AlphaStop();
    finalAlpha = alpha;
    // A negative time has nothing to ease over either.
    if (time <= 0) {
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

void AlphaModifier::OnFinished() {
    // Through a copy: the callback may start the next fade and so replace itself.
    if (auto callBack = AlphaEndedCallBack)
        callBack();
}

void AlphaModifier::Update() {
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

void AlphaModifier::SetAtOnce(float alpha) {
    currentAlpha = alpha;
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        DrawableAlpha::Set(*sprite, alpha);
        color = sprite->color;
    }
    if (MeshRenderer* mesh = meshRenderer.Get()) {
        DrawableAlpha::Set(*mesh, alpha);
        if (const auto material = mesh->GetMaterial())
            color = material->color;
    } else if (TextLabel* label = tmpText.Get()) {
        DrawableAlpha::Set(*label, alpha);
        color = label->GetColor();
    }
}

std::optional<float> AlphaModifier::ReadAlpha() const {
    if (const SpriteRenderer* sprite = spriteRenderer.Get())
        return DrawableAlpha::Get(*sprite);
    if (const MeshRenderer* mesh = meshRenderer.Get())
        return DrawableAlpha::Get(*mesh);
    if (const TextLabel* label = tmpText.Get())
        return DrawableAlpha::Get(*label);
    return std::nullopt;
}

void AlphaModifier::WriteAlpha(float alpha) {
    if (SpriteRenderer* sprite = spriteRenderer.Get()) {
        DrawableAlpha::Set(*sprite, alpha);
        color = sprite->color;
    } else if (MeshRenderer* mesh = meshRenderer.Get()) {
        DrawableAlpha::Set(*mesh, alpha);
        if (const auto material = mesh->GetMaterial())
            color = material->color;
    } else if (TextLabel* label = tmpText.Get()) {
        DrawableAlpha::Set(*label, alpha);
        color = label->GetColor();
    }
}

}  // namespace tollavex
