#include "platform/render/SpriteDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CameraView.h"

namespace tollavex {

Bounds SpriteWorldBounds(const Sprite* sprite, const Matrix4x4& localToWorld) {
    if (!sprite)
        return {localToWorld.MultiplyPoint({}), {}};
    return TransformBounds(localToWorld, sprite->GetBounds());
}

int MipLevelForScale(double scale) {
    constexpr int maxLevel = 14;
    if (!(scale > 0) || scale >= 0.5)
        return 0;
    return std::min(maxLevel, static_cast<int>(std::floor(std::log2(1.0 / scale))));
}

std::unique_ptr<DrawItem> PrepareSpriteDraw(const CameraView& view, const Matrix4x4& localToWorld,
                                            const Sprite& sprite, bool flipX, bool flipY,
                                            Color color, const std::shared_ptr<Material>& material,
                                            SpriteImageCache& cache) {
    const auto& texture = sprite.GetTexture();
    float alpha = std::clamp(color.a, 0.0f, 1.0f);
    if (!texture || alpha <= 0)
        return nullptr;

    Rect rect = sprite.GetRect();
    Vector2 pivot = sprite.GetPivot(), size = sprite.GetSize();
    double ppu = sprite.GetPixelsPerUnit(), fx = flipX ? -1 : 1, fy = flipY ? -1 : 1;
    double textureHeight = texture->GetHeight();

    // Texture pixels (y down) to the sprite's local plane (world units, y up, pivot at 0).
    cairo_matrix_t textureToLocal;
    cairo_matrix_init(&textureToLocal, fx / ppu, 0, 0, -fy / ppu,
                      -fx * (rect.x + pivot.x * rect.width) / ppu,
                      fy * (textureHeight - rect.y - pivot.y * rect.height) / ppu);
    Vector2 center{static_cast<float>(fx * (0.5 - pivot.x) * size.x),
                   static_cast<float>(fy * (0.5 - pivot.y) * size.y)};
    auto localToDevice = view.PlaneToDevice(localToWorld, center, std::max(size.x, size.y));
    if (!localToDevice)
        return nullptr;
    cairo_matrix_t textureToDevice;
    cairo_matrix_multiply(&textureToDevice, &textureToLocal, &*localToDevice);

    double scale = std::sqrt(std::abs(textureToDevice.xx * textureToDevice.yy -
                                      textureToDevice.xy * textureToDevice.yx));
    if (!(scale > 1e-6))
        return nullptr;
    SpriteImageCache::Image image = cache.Get(texture, material, color, MipLevelForScale(scale));

    // Image pixels of the chosen level to full texture pixels, then on to the device.
    double sx = static_cast<double>(texture->GetWidth()) / image.width,
           sy = textureHeight / image.height;
    cairo_matrix_t levelToTexture, imageToDevice;
    cairo_matrix_init_scale(&levelToTexture, sx, sy);
    cairo_matrix_multiply(&imageToDevice, &levelToTexture, &textureToDevice);
    return std::make_unique<ImageDraw>(std::move(image.surface), imageToDevice, rect.x / sx,
                                       (textureHeight - rect.y - rect.height) / sy, rect.width / sx,
                                       rect.height / sy, alpha);
}

}  // namespace tollavex
