#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include "platform/render/text/TextLayout.h"

namespace tollavex {

// A rectangle in the user space (pixels) of the target.
struct PixelRect {
    double x, y, width, height;

    PixelRect Inflated(double by) const {
        return {x - by, y - by, width + 2 * by, height + 2 * by};
    }
};

// A shaped label, where its top-left corner goes in user space, and its ink there.
struct PlacedLayout {
    PangoLayout* layout;
    double originX, originY;
    PixelRect ink;
};

// Paints a placed label: the shadow under everything, then the outline (a round-joined
// stroke of the glyph outlines), then the fill. The text keeps to `clip`, the shadow to
// `clip` moved by its offset and widened by its blur. Leaves the cairo state as it found
// it, apart from the current path, which is cleared.
void PaintLabel(cairo_t* cr, const PlacedLayout& placed, const TextStyle& style,
                const PixelRect& clip);

// How far the outline reaches beyond the glyphs, 0 without one.
double OutlineReach(const TextStyle& style);

}  // namespace tollavex
