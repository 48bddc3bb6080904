#pragma once

#include <cairo.h>

#include "platform/engine/Color.h"

namespace tollavex {

// The small drawing steps the cairo painters share (card faces, chemistry-style icons,
// pitches, the app's icon).

// The colour as cairo's source, its alpha scaled by `alphaScale`.
inline void SetColor(cairo_t* cr, Color c, double alphaScale = 1) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alphaScale);
}

// A closed sub-path: the rectangle with its corners rounded by `radius`, which is kept to half
// the shorter side at most.
void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius);

}  // namespace tollavex
