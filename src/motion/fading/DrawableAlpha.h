#pragma once

#include <optional>

namespace tollavex {

class MeshRenderer;
class SpriteRenderer;
class TextLabel;

// The opacity of the drawables that fading works on. Writing changes the alpha only; red,
// green and blue are re-read from the drawable and kept.
class DrawableAlpha {
  public:
    DrawableAlpha() = delete;

    static float Get(const SpriteRenderer& renderer);
    static void Set(SpriteRenderer& renderer, float alpha);
    // A mesh's alpha is its first material's; none without a material.
    static std::optional<float> Get(const MeshRenderer& renderer);
    // Every material of the mesh.
    static void Set(MeshRenderer& renderer, float alpha);
    static float Get(const TextLabel& label);
    static void Set(TextLabel& label, float alpha);
};

}  // namespace tollavex
