#pragma once

#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace tollavex {

// The picture a sprite is drawn from: its texture after the material's pass, at a mip level,
// tinted. Each stage is kept until one of its inputs changes, so a still scene redoes nothing.
class SpriteImageCache {
  public:
    struct Image {
        CairoSurfacePtr surface;
        int width = 0, height = 0;
    };

    Image Get(const std::shared_ptr<Texture>& texture, const std::shared_ptr<Material>& material,
              Color tint, int mipLevel);

  private:
    const std::shared_ptr<Texture>& MaterialOutput(const std::shared_ptr<Texture>& texture,
                                                   const std::shared_ptr<Material>& material);

    // Material stage.
    std::shared_ptr<Texture> materialSource;
    uint64_t materialSourceRevision = 0;
    std::shared_ptr<Material> material;
    uint64_t materialRevision = 0;
    Color materialColor;
    std::shared_ptr<Texture> materialOutput;

    // Tint stage.
    std::shared_ptr<Texture> tintSource;
    uint64_t tintSourceRevision = 0;
    int tintLevel = -1;
    Color tint;
    CairoSurfacePtr tinted;
};

}  // namespace tollavex
