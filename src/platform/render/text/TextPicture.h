#pragma once

#include <cairo.h>

#include "platform/render/text/TextLayout.h"

namespace tollavex {

// Shared by the world-space label and the interface text: both draw their text once into a
// picture at device resolution and reuse it.
namespace TextPicture {

// A text bigger than this on screen is not drawn: its picture would not be worth keeping.
inline constexpr double MAX_PIXELS = 4096.0 * 4096.0;

// `style` with every size in it multiplied by `k` (layout units → device pixels). The colour's
// alpha is set to 1: the caller fades the whole picture, outline and shadow included.
TextStyle ScaledStyle(const TextStyle& style, double k);

// How far outline and shadow may reach beyond the text box, in device pixels.
double Margin(const TextStyle& style);

// True when `m` neither scales nor turns, so the picture can be copied pixel for pixel.
bool IsUpright(const cairo_matrix_t& m);

// Where a text's picture goes on the device. Upright text keeps its exact sub-pixel place in
// the picture, which is then copied at a whole-pixel offset; other text is laid out upright
// and the picture is mapped through `textToDevice`.
struct Placement {
    cairo_matrix_t imageToDevice;
    double offsetX;  // where the text box starts inside the picture
    double offsetY;
};
Placement Place(const cairo_matrix_t& textToDevice, double margin);

}  // namespace TextPicture

}  // namespace tollavex
