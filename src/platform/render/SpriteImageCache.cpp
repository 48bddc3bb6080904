#include "platform/render/SpriteImageCache.h"

#include <cstring>

namespace tollavex {

const std::shared_ptr<Texture>& SpriteImageCache::MaterialOutput(
    const std::shared_ptr<Texture>& texture, const std::shared_ptr<Material>& newMaterial) {
    if (!newMaterial)
        return texture;
    if (materialSource != texture || materialSourceRevision != texture->GetRevision() ||
        material != newMaterial || materialRevision != newMaterial->GetRevision() ||
        materialColor != newMaterial->color) {
        materialSource = texture;
        materialSourceRevision = texture->GetRevision();
        material = newMaterial;
        materialRevision = newMaterial->GetRevision();
        materialColor = newMaterial->color;
        materialOutput = newMaterial->Apply(*texture);
    }
    // A pass that could not run leaves the picture as it is.
    return materialOutput ? materialOutput : texture;
}

SpriteImageCache::Image SpriteImageCache::Get(const std::shared_ptr<Texture>& texture,
                                              const std::shared_ptr<Material>& newMaterial,
                                              Color newTint, int mipLevel) {
    const std::shared_ptr<Texture>& base = MaterialOutput(texture, newMaterial);
    cairo_surface_t* level = base->GetMipSurface(mipLevel);
    Image image{nullptr, cairo_image_surface_get_width(level),
                cairo_image_surface_get_height(level)};
    Color rgb{newTint.r, newTint.g, newTint.b, 1};
    if (rgb == Color::White()) {
        image.surface = ShareSurface(level);
        return image;
    }
    if (tintSource != base || tintSourceRevision != base->GetRevision() || tintLevel != mipLevel ||
        tint != rgb) {
        tintSource = base;
        tintSourceRevision = base->GetRevision();
        tintLevel = mipLevel;
        tint = rgb;
        tinted.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
        cairo_surface_flush(level);
        int stride = cairo_image_surface_get_stride(tinted.get());
        std::memcpy(cairo_image_surface_get_data(tinted.get()), cairo_image_surface_get_data(level),
                    static_cast<size_t>(stride) * image.height);
        TintPremultiplied(cairo_image_surface_get_data(tinted.get()), image.width, image.height,
                          stride, rgb);
        cairo_surface_mark_dirty(tinted.get());
    }
    image.surface = ShareSurface(tinted.get());
    return image;
}

}  // namespace tollavex
