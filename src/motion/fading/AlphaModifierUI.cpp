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

std::optional<float> AlphaModifierUI::ReadAlpha() const {
    if (const Graphic* target = Target())
        return target->color.a;
    return std::nullopt;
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
