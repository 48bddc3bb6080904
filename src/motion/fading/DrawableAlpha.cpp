#include "motion/fading/DrawableAlpha.h"

#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

namespace tollavex {

float DrawableAlpha::Get(const SpriteRenderer& renderer) {
    return renderer.color.a;
}

void DrawableAlpha::Set(SpriteRenderer& renderer, float alpha) {
    renderer.color = renderer.color.WithAlpha(alpha);
}

std::optional<float> DrawableAlpha::Get(const MeshRenderer& renderer) {
    for (const auto& material : renderer.materials)
        if (material)
            return material->color.a;
    return std::nullopt;
}

void DrawableAlpha::Set(MeshRenderer& renderer, float alpha) {
    for (const auto& material : renderer.materials)
        if (material)
            material->color = material->color.WithAlpha(alpha);
}

float DrawableAlpha::Get(const TextLabel& label) {
    return label.GetColor().a;
}

void DrawableAlpha::Set(TextLabel& label, float alpha) {
    label.SetColor(label.GetColor().WithAlpha(alpha));
}

}  // namespace tollavex
