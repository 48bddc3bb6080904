#pragma once

#include <memory>

#include "platform/render/Material.h"

namespace tollavex {

// Cuts a photo out of its background: the output keeps the source's colour and takes its
// alpha from a mask picture (person opaque, background transparent). The mask is stretched
// over the source with bilinear filtering when their sizes differ. Without a mask the source
// passes through unchanged.
class PhotoCompositorMaterial : public Material {
  public:
    enum class MaskChannel { Red, Alpha };

    void SetMask(std::shared_ptr<Texture> mask, MaskChannel channel = MaskChannel::Red);
    const std::shared_ptr<Texture>& GetMask() const { return mask; }
    MaskChannel GetMaskChannel() const { return channel; }

    std::shared_ptr<Texture> Apply(const Texture& source) const override;

  private:
    std::shared_ptr<Texture> mask;
    MaskChannel channel = MaskChannel::Red;
};

}  // namespace tollavex
