#pragma once

#include "cards/designs/CardDesign.h"

typedef struct _cairo cairo_t;

namespace tollavex::card_paint {

// The parts of a card's art drawn as shapes with cairo, in a w x h card (user space pixels,
// y down), each a pure function of the design and the layout. CardFacePainter calls them.

// The design's repeating pattern (stripes, dots, hexagons, rays …), behind the photo.
void PaintPattern(cairo_t* cr, const CardDesign& design, const CardLayout& layout, double w,
                  double h);
// The effects drawn as shapes behind the photo: starfield, shards, lattice, guilloche, brush,
// grid and streaks.
void PaintShapeEffects(cairo_t* cr, const CardDesign& design, double w, double h);
// The effects in front of the photo: glowing edge lines and flares.
void PaintFrontEffects(cairo_t* cr, const CardDesign& design, double w, double h);

}  // namespace tollavex::card_paint
