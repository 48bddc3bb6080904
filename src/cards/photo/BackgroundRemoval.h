#pragma once

#include <memory>

#include "platform/media/PersonSegmentation.h"
#include "platform/render/PhotoCompositorMaterial.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace tollavex {

// The steps that cut a player photo out of its background, shared by the card editor and the
// admin tool. The failing steps throw std::runtime_error; their callers decide what to show.
class BackgroundRemoval {
  public:
    BackgroundRemoval() = delete;

    // `mask` applied to `photo` as alpha: `target` is released and re-created at the photo's
    // size, the compositor drawn over all of it and the result read back as a new picture.
    static std::shared_ptr<Texture> Composite(const Texture& photo, std::shared_ptr<Texture> mask,
                                              PhotoCompositorMaterial& material,
                                              std::shared_ptr<RenderTarget>& target);

    // Segmentation, then Composite.
    static std::shared_ptr<Texture> RemoveBackground(const Texture& photo,
                                                     PersonSegmentation& segmentation,
                                                     PhotoCompositorMaterial& material,
                                                     std::shared_ptr<RenderTarget>& target);

    // The share of the picture's pixels (0..1) whose alpha is at least `minAlpha`.
    static float VisibleShare(const Texture& picture, float minAlpha);
};

}  // namespace tollavex
