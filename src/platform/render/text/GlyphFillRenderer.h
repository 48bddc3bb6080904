#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include "platform/engine/Color.h"

namespace tollavex {

// Draws a layout by filling its glyph outlines at their exact fractional positions.
// Cairo's own glyph drawing snaps every glyph to a whole device pixel, which puts the
// letters of a name visibly unevenly apart; a picture needs them where the shaper put
// them. Colours, alpha, underlines and strike-throughs from markup are honoured;
// `color` is the text's colour where markup sets none. Bitmap (colour emoji) glyphs have
// no outline and are left out.
void FillLayoutGlyphs(cairo_t* cr, PangoLayout* layout, double originX, double originY,
                      Color color);

}  // namespace tollavex
