#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteImageCache.h"

namespace tollavex {

enum class SpriteDrawMode { Simple };

// Draws a sprite on its object's transform (rotation and scale included), tinted by `color`
// whose alpha fades it, optionally mirrored about its pivot and clipped by sprite masks.
class SpriteRenderer : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Bounds GetBounds() const override;
    SpriteMaskInteraction GetMaskInteraction() const override { return maskInteraction; }

  protected:
    std::unique_ptr<DrawItem> PrepareDraw(const CameraView& view) const override;
    void AddOwnDrawState(DrawState& state) const override;

  private:
    mutable SpriteImageCache cache;
};

}  // namespace tollavex
