#include "motion/fading/AlphaModifierChildren.h"

#include "motion/fading/DrawableAlpha.h"
#include "platform/engine/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {

namespace {

bool TakesPart(const SceneObject& object) {
    const AlphaModifier* modifier = object.GetComponent<AlphaModifier>();
    return modifier && modifier->GetExecuteInAlphaModifierChildren();
}

}  // namespace

void AlphaModifierChildren::Awake() {
    InitIfNeeded();
}

void AlphaModifierChildren::Update() {
    ManageAlphaModifiers();
}

void AlphaModifierChildren::InitIfNeeded() {
    if (isInitialized)
        return;
    ManageAlphaModifiers();
    isInitialized = true;
}

void AlphaModifierChildren::ManageAlphaModifiers() {
    if (hasAlphaModifiers == prevHasAlphaModifiers)
        return;
    if (hasAlphaModifiers)
        AddAlphaModifiers();
    else
        RemoveAlphaModifiers();
    prevHasAlphaModifiers = hasAlphaModifiers;
}

void AlphaModifierChildren::AddAlphaModifiers() {
    initialAlphas.clear();
    SceneObject& root = GetSceneObject();
    for (SpriteRenderer* renderer : root.GetComponentsInChildren<SpriteRenderer>())
        Equip(renderer->GetSceneObject(), DrawableAlpha::Get(*renderer));
    for (TextLabel* label : root.GetComponentsInChildren<TextLabel>())
        Equip(label->GetSceneObject(), DrawableAlpha::Get(*label));
}

void AlphaModifierChildren::Equip(SceneObject& object, float alpha) {
    if (!object.GetComponent<AlphaModifier>()) {
        // A bare modifier would have nothing to fade: it drives the drawables of its object.
        object.AddComponent<AlphaModifier>().AssignReferences();
    }
    initialAlphas[object.weak_from_this()] = alpha;
}

void AlphaModifierChildren::RemoveAlphaModifiers() {
    initialAlphas.clear();
    for (AlphaModifier* modifier : GetSceneObject().GetComponentsInChildren<AlphaModifier>())
        Destroy(*modifier);
}

void AlphaModifierChildren::AlphaTo(float alpha, float time, EaseFunction easeFunction) {
    InitIfNeeded();
    for (AlphaModifier* modifier : GetSceneObject().GetComponentsInChildren<AlphaModifier>())
        if (modifier->GetExecuteInAlphaModifierChildren())
            modifier->AlphaTo(alpha, time, easeFunction);
}

void AlphaModifierChildren::AlphaTo(float alpha) {
    InitIfNeeded();
    SceneObject& root = GetSceneObject();
    for (SpriteRenderer* renderer : root.GetComponentsInChildren<SpriteRenderer>())
        if (TakesPart(renderer->GetSceneObject()))
            DrawableAlpha::Set(*renderer, alpha);
    for (TextLabel* label : root.GetComponentsInChildren<TextLabel>())
        if (TakesPart(label->GetSceneObject()))
            DrawableAlpha::Set(*label, alpha);
}

void AlphaModifierChildren::AlphaToInitial(float time, EaseFunction easeFunction,
                                           EndCallBack endCallBack) {
    InitIfNeeded();
    for (AlphaModifier* modifier : GetSceneObject().GetComponentsInChildren<AlphaModifier>()) {
        if (!modifier->GetExecuteInAlphaModifierChildren())
            continue;
        if (const auto initial = GetInitialAlpha(modifier->GetSceneObject()))
            modifier->AlphaTo(*initial, time, easeFunction, endCallBack);
    }
}

std::optional<float> AlphaModifierChildren::GetInitialAlpha(const SceneObject& object) const {
    const auto found = initialAlphas.find(object.weak_from_this());
    if (found == initialAlphas.end())
        return std::nullopt;
    return found->second;
}

}  // namespace tollavex
