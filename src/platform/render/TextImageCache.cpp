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

TextImageCache::Picture TextImageCache::Get(const Request& r) {
    bool same = image && r.text == text && SameStyle(*r.style, style) && r.width == width &&
                r.height == height && r.margin == margin && r.imageWidth == imageWidth &&
                r.imageHeight == imageHeight;
    if (same && (r.phase == madeAt || !(r.phase == lastAskedAt))) {
        lastAskedAt = r.phase;
        return {image.get(), margin + madeAt.x, margin + madeAt.y};
    }

    CairoSurfacePtr made(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.imageWidth, r.imageHeight));
    if (cairo_surface_status(made.get()) != CAIRO_STATUS_SUCCESS)
        return {nullptr, 0, 0};
    CairoContextPtr cr(cairo_create(made.get()));
    TextLayout::Draw(cr.get(), r.text, *r.style, r.margin + r.phase.x, r.margin + r.phase.y,
                     r.width, r.height);
    cr.reset();
    cairo_surface_flush(made.get());
    ++layouts;

    text = std::string(r.text);
    style = *r.style;
    width = r.width;
    height = r.height;
    margin = r.margin;
    imageWidth = r.imageWidth;
    imageHeight = r.imageHeight;
    madeAt = lastAskedAt = r.phase;
    image = std::move(made);
    return {image.get(), margin + madeAt.x, margin + madeAt.y};
}

}  // namespace tollavex
