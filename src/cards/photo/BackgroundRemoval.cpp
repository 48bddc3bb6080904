#include "cards/photo/BackgroundRemoval.h"

#include <stdexcept>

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

std::shared_ptr<Sprite> BackgroundRemoval::TrimmedSprite(std::shared_ptr<Texture> picture,
                                                         float minAlpha) {
    if (!picture)
        return nullptr;
    const RectInt trimmed = TextureUtils::GetTrimmedTextureRect(*picture, minAlpha);
    const Rect rect{static_cast<float>(trimmed.x), static_cast<float>(trimmed.y),
                    static_cast<float>(trimmed.width), static_cast<float>(trimmed.height)};
    return Sprite::Create(std::move(picture), rect, {0.5f, 0.5f}, Sprite::DEFAULT_PIXELS_PER_UNIT);
}

}  // namespace tollavex
