#include "platform/render/TextImageCache.h"

#include <tuple>

namespace tollavex {

namespace {

auto Fields(const TextStyle& s) {
    return std::tie(s.fontFamily, s.weight, s.fontSizePx, s.autoSize, s.minSizePx, s.maxSizePx,
                    s.alignH, s.alignV, s.color, s.wrap, s.markup, s.uppercase);
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    if (Fields(a) != Fields(b) || a.outline.has_value() != b.outline.has_value() ||
        a.shadow.has_value() != b.shadow.has_value())
        return false;
    if (a.outline &&
        (a.outline->color != b.outline->color || a.outline->widthPx != b.outline->widthPx))
        return false;
    if (a.shadow &&
        (a.shadow->color != b.shadow->color || a.shadow->offsetXPx != b.shadow->offsetXPx ||
         a.shadow->offsetYPx != b.shadow->offsetYPx || a.shadow->blurPx != b.shadow->blurPx))
        return false;
    return true;
}

}  // namespace

cairo_surface_t* TextImageCache::Get(const Request& r) {
    if (image && r.text == text && SameStyle(*r.style, style) && r.width == width &&
        r.height == height && r.offsetX == offsetX && r.offsetY == offsetY &&
        r.imageWidth == imageWidth && r.imageHeight == imageHeight)
        return image.get();

    CairoSurfacePtr made(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.imageWidth, r.imageHeight));
    if (cairo_surface_status(made.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    CairoContextPtr cr(cairo_create(made.get()));
    TextLayout::Draw(cr.get(), r.text, *r.style, r.offsetX, r.offsetY, r.width, r.height);
    cr.reset();
    cairo_surface_flush(made.get());

    text = std::string(r.text);
    style = *r.style;
    width = r.width;
    height = r.height;
    offsetX = r.offsetX;
    offsetY = r.offsetY;
    imageWidth = r.imageWidth;
    imageHeight = r.imageHeight;
    image = std::move(made);
    return image.get();
}

}  // namespace tollavex
