#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/engine/Color.h"

namespace tollavex {

// How the grass is cut: the light and dark strips the mower leaves.
enum class PitchMowing {
    Bands,     // straight strips across the pitch
    Checker,   // strips both ways, a chessboard of light and dark
    Diagonal,  // strips at 45 degrees
    Rings,     // circles around the centre spot
};

// Everything that makes one pitch look different from another.
struct PitchLook {
    Color grassLight = Color::FromBytes(84, 160, 72);
    Color grassDark = Color::FromBytes(70, 142, 60);
    PitchMowing mowing = PitchMowing::Bands;
    int stripesPerHalf = 6;
    Color lineColor = Color::FromBytes(246, 248, 240, 235);
    // Darkening towards the edges, 0..1.
    float vignette = 0.25f;
    // Per-pixel brightness jitter, 0..1: a little keeps large flat areas from banding.
    float grain = 0.03f;
    // Warm glows from the four corners and a soft halo on the lines, for night games.
    bool floodlights = false;
    // Worn, paler turf in the goalmouths and the centre circle.
    float wear = 0;
    // Grain and wear are drawn from this seed: the same look gives the same pixels.
    uint32_t seed = 1;
};

// Paints a full-size football pitch into `cr`'s `width` x `height` area, goals at the top and
// bottom (portrait). Real proportions (105 x 68 m) are kept and centred; the grass runs to the
// picture's edges.
class PitchPainter {
  public:
    PitchPainter() = delete;

    // Grain and wear need the pixels: they are drawn only when `cr` targets an image surface.
    static void Paint(cairo_t* cr, int width, int height, const PitchLook& look);
};

}  // namespace tollavex
