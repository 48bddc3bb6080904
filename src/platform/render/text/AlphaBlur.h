#pragma once

#include <cairo.h>

namespace tollavex {

// Blurs an A8 image surface in place, close to a Gaussian of standard deviation
// `sigmaPx` (three box passes each way). Pixels beyond the edges count as transparent,
// so the surface needs a margin of about 3 sigma around what it blurs.
void BlurAlphaSurface(cairo_surface_t* surface, double sigmaPx);

}  // namespace tollavex
