#pragma once

#include "cards/designs/CardDesign.h"

typedef struct _cairo cairo_t;

namespace tollavex::card_paint {

// The layout's own shapes, drawn in front of the photo so the player stands behind them: the
// panels (a top band, a side rail), the name band, the plates behind the attributes and the
// rules. A pure function of the design and the layout, in a w x h card (pixels, y down).
void PaintPanels(cairo_t* cr, const CardDesign& design, const CardLayout& layout, double w,
                 double h);

}  // namespace tollavex::card_paint
