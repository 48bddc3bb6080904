#include "cards/photo/BackgroundRemoval.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "cards/pictures/TextureUtils.h"

namespace tollavex {

std::shared_ptr<Texture> BackgroundRemoval::Composite(const Texture& photo,
                                                      std::shared_ptr<Texture> mask,
                                                      PhotoCompositorMaterial& material,
                                                      std::shared_ptr<RenderTarget>& target) {
    if (!mask)
        throw std::runtime_error("the segmentation gave no mask");
    if (target)
        target->Release();
    target = RenderTarget::Create(photo.GetWidth(), photo.GetHeight(), "player photo composite");
    if (!target)
        throw std::runtime_error("cannot create the composite render target");
    material.SetMask(std::move(mask), PhotoCompositorMaterial::MaskChannel::Red);
    target->Blit(photo, &material);
    auto composite = TextureUtils::RenderTextureToTexture2D(*target);
    if (!composite)
        throw std::runtime_error("cannot read the composite back");
    return composite;
}

std::shared_ptr<Texture> BackgroundRemoval::RemoveBackground(
    const Texture& photo, PersonSegmentation& segmentation, PhotoCompositorMaterial& material,
    std::shared_ptr<RenderTarget>& target) {
    return Composite(photo, segmentation.Process(photo), material, target);
}

float BackgroundRemoval::VisibleShare(const Texture& picture, float minAlpha) {
    const std::vector<Color32> pixels = picture.GetPixels32();
    if (pixels.empty())
        return 0;
    const auto threshold = static_cast<uint8_t>(std::ceil(minAlpha * 255));
    const auto visible = std::count_if(pixels.begin(), pixels.end(),
                                       [threshold](Color32 p) { return p.a >= threshold; });
    return static_cast<float>(visible) / static_cast<float>(pixels.size());
}

}  // namespace tollavex
