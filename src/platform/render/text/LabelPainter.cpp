#include "platform/render/text/LabelPainter.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "platform/render/text/AlphaBlur.h"
#include "platform/render/text/GlyphFillRenderer.h"
#include "platform/render/text/PangoHandles.h"

namespace tollavex {
namespace {

// Larger off-screen copies than this (per side, in device pixels) are not made; only a
// target far larger than any picture gets there, and its label is drawn without shadow.
constexpr int kMaxOffscreenSide = 16384;

bool Finite(double v) {
    return std::isfinite(v);
}

void ClipTo(cairo_t* cr, const PixelRect& rect) {
    cairo_new_path(cr);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
}

// Outline, then fill, straight onto `cr` as it is set up.
void PaintOutlineAndFill(cairo_t* cr, const PlacedLayout& placed, const TextStyle& style) {
    if (const double reach = OutlineReach(style); reach > 0) {
        cairo_new_path(cr);
        cairo_move_to(cr, placed.originX, placed.originY);
        pango_cairo_layout_path(cr, placed.layout);
        cairo_set_source_rgba(cr, style.outline->color.r, style.outline->color.g,
                              style.outline->color.b, style.outline->color.a);
        cairo_set_line_width(cr, 2 * reach);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    FillLayoutGlyphs(cr, placed.layout, placed.originX, placed.originY, style.color);
}

// The device pixels covering the current clip, limited to a user-space rectangle.
struct DeviceBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Usable() const {
        return Width() > 0 && Height() > 0 && Width() <= kMaxOffscreenSide &&
               Height() <= kMaxOffscreenSide;
    }
};

DeviceBox ClippedDeviceBox(cairo_t* cr, const PixelRect& within) {
    double ux0, uy0, ux1, uy1;
    cairo_clip_extents(cr, &ux0, &uy0, &ux1, &uy1);
    ux0 = std::max(ux0, within.x), uy0 = std::max(uy0, within.y);
    ux1 = std::min(ux1, within.x + within.width), uy1 = std::min(uy1, within.y + within.height);
    if (!(ux1 > ux0 && uy1 > uy0))
        return {};
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    const std::pair<double, double> corners[] = {{ux0, uy0}, {ux1, uy0}, {ux0, uy1}, {ux1, uy1}};
    for (auto [cx, cy] : corners) {
        cairo_user_to_device(cr, &cx, &cy);
        minX = std::min(minX, cx), maxX = std::max(maxX, cx);
        minY = std::min(minY, cy), maxY = std::max(maxY, cy);
    }
    constexpr double kFar = 1 << 30;  // beyond any target, and still an int
    for (double v : {minX, minY, maxX, maxY})
        if (!(std::abs(v) < kFar))
            return {};
    return {static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)),
            static_cast<int>(std::ceil(maxX)), static_cast<int>(std::ceil(maxY))};
}

// The alpha of an ARGB picture, with `margin` transparent pixels all round.
CairoSurfacePtr AlphaWithMargin(cairo_surface_t* picture, int margin) {
    cairo_surface_flush(picture);
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    CairoSurfacePtr alpha(
        cairo_image_surface_create(CAIRO_FORMAT_A8, width + 2 * margin, height + 2 * margin));
    if (cairo_surface_status(alpha.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    cairo_surface_flush(alpha.get());
    const uint8_t* from = cairo_image_surface_get_data(picture);
    uint8_t* to = cairo_image_surface_get_data(alpha.get());
    const int fromStride = cairo_image_surface_get_stride(picture);
    const int toStride = cairo_image_surface_get_stride(alpha.get());
    for (int y = 0; y < height; ++y) {
        const auto* pixels = reinterpret_cast<const uint32_t*>(from + y * fromStride);
        uint8_t* out = to + (y + margin) * toStride + margin;
        for (int x = 0; x < width; ++x)
            out[x] = static_cast<uint8_t>(pixels[x] >> 24);
    }
    cairo_surface_mark_dirty(alpha.get());
    return alpha;
}

// The label is drawn once off screen, clipped; its alpha, blurred, is the shadow, and the
// copy itself goes on top. That strokes the outline once rather than twice.
bool PaintWithShadow(cairo_t* cr, const PlacedLayout& placed, const TextStyle& style,
                     const PixelRect& clip) {
    const TextShadow& shadow = *style.shadow;
    if (!Finite(shadow.offsetXPx) || !Finite(shadow.offsetYPx))
        return false;
    cairo_save(cr);
    ClipTo(cr, clip);
    const DeviceBox box = ClippedDeviceBox(cr, placed.ink.Inflated(OutlineReach(style) + 1));
    cairo_restore(cr);
    if (box.Width() <= 0 || box.Height() <= 0)
        return true;  // nothing of the text is visible
    if (!box.Usable())
        return false;

    cairo_matrix_t userToDevice;
    cairo_get_matrix(cr, &userToDevice);
    CairoSurfacePtr label(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.Width(), box.Height()));
    if (cairo_surface_status(label.get()) != CAIRO_STATUS_SUCCESS)
        return false;
    {
        CairoPtr labelCr(cairo_create(label.get()));
        cairo_matrix_t toLabel = userToDevice;
        toLabel.x0 -= box.x0;
        toLabel.y0 -= box.y0;
        cairo_set_matrix(labelCr.get(), &toLabel);
        ClipTo(labelCr.get(), clip);
        PaintOutlineAndFill(labelCr.get(), placed, style);
    }

    // A radius as for CSS shadows: a Gaussian of half that deviation, in device pixels.
    const double deviceScale =
        std::sqrt(std::abs(userToDevice.xx * userToDevice.yy - userToDevice.xy * userToDevice.yx));
    const double sigma =
        (Finite(shadow.blurPx) ? std::max(0.0, shadow.blurPx) : 0) / 2 * deviceScale;
    const int margin = static_cast<int>(std::ceil(3 * sigma)) + 1;
    CairoSurfacePtr cast = AlphaWithMargin(label.get(), margin);
    if (!cast)
        return false;
    BlurAlphaSurface(cast.get(), sigma);
    double offsetX = shadow.offsetXPx, offsetY = shadow.offsetYPx;
    cairo_user_to_device_distance(cr, &offsetX, &offsetY);

    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_rgba(cr, shadow.color.r, shadow.color.g, shadow.color.b, shadow.color.a);
    cairo_mask_surface(cr, cast.get(), box.x0 - margin + offsetX, box.y0 - margin + offsetY);
    cairo_set_source_surface(cr, label.get(), box.x0, box.y0);
    cairo_paint(cr);
    cairo_restore(cr);
    return true;
}

}  // namespace

double OutlineReach(const TextStyle& style) {
    if (!style.outline || !Finite(style.outline->widthPx) || style.outline->widthPx <= 0)
        return 0;
    return style.outline->widthPx / 2;
}

void PaintLabel(cairo_t* cr, const PlacedLayout& placed, const TextStyle& style,
                const PixelRect& clip) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);  // a label always goes over what is there
    if (!style.shadow || !PaintWithShadow(cr, placed, style, clip)) {
        ClipTo(cr, clip);
        PaintOutlineAndFill(cr, placed, style);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

}  // namespace tollavex
