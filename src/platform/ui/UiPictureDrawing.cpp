#include "platform/ui/UiPictureDrawing.h"

#include <algorithm>
#include <cmath>

#include "platform/render/DrawItem.h"
#include "platform/render/SpriteDrawing.h"

namespace tollavex {

void FillUiRect(cairo_t* cr, const cairo_matrix_t& localToDevice, const Rect& target, Color color) {
    if (!(color.a > 0) || !(target.width > 0 && target.height > 0))
        return;
    cairo_save(cr);
    cairo_transform(cr, &localToDevice);
    cairo_rectangle(cr, target.x, target.y, target.width, target.height);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, std::min(color.a, 1.0f));
    cairo_fill(cr);
}

void DrawUiPicture(cairo_t* cr, const cairo_matrix_t& localToDevice,
                   const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& target,
                   Color tint, float alpha, SpriteImageCache& cache) {
    if (!texture || !(alpha > 0) || !(source.width > 0 && source.height > 0) ||
        !(target.width > 0 && target.height > 0))
        return;
    double textureHeight = texture->GetHeight();
    double top = textureHeight - source.y - source.height;  // the source's top row, y down
    double kx = target.width / source.width, ky = target.height / source.height;

    // Texture pixels (y down) to local units (y up), then on to the device.
    cairo_matrix_t textureToLocal, textureToDevice;
    cairo_matrix_init(&textureToLocal, kx, 0, 0, -ky, target.x - source.x * kx,
                      target.YMax() + top * ky);
    cairo_matrix_multiply(&textureToDevice, &textureToLocal, &localToDevice);
    double scale = std::sqrt(std::abs(textureToDevice.xx * textureToDevice.yy -
                                      textureToDevice.xy * textureToDevice.yx));
    if (!(scale > 1e-6))
        return;

    SpriteImageCache::Image image = cache.Get(texture, nullptr, tint, MipLevelForScale(scale));
    double sx = static_cast<double>(texture->GetWidth()) / image.width,
           sy = textureHeight / image.height;
    cairo_matrix_t levelToTexture, imageToDevice;
    cairo_matrix_init_scale(&levelToTexture, sx, sy);
    cairo_matrix_multiply(&imageToDevice, &levelToTexture, &textureToDevice);
    ImageDraw draw(std::move(image.surface), imageToDevice, source.x / sx, top / sy,
                   source.width / sx, source.height / sy, std::min(alpha, 1.0f));
    draw.Draw(cr);
}

}  // namespace tollavex
