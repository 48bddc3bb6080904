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

// Where the text box's top-left corner falls between device pixels: upright text is laid out
// at that fraction so that its picture copies pixel for pixel; other text is laid out at 0
// and its picture mapped through the text's matrix.
struct Phase {
    double x = 0, y = 0;
    friend bool operator==(const Phase&, const Phase&) = default;
};
Phase PhaseOf(const cairo_matrix_t& textToDevice);

// Maps a picture that holds the text box's top-left corner at (offsetX, offsetY) onto the
// device.
cairo_matrix_t ImageToDevice(const cairo_matrix_t& textToDevice, double offsetX, double offsetY);

}  // namespace TextPicture

}  // namespace tollavex
