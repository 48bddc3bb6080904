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

void AlphaModifier::SetAtOnce(float alpha) {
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
