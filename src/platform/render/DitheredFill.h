#pragma once

#include <functional>
#include <span>

#include "platform/engine/Color.h"

namespace tollavex {

class Texture;

// Paints a whole texture from colours worked out in floating point and rounds them to eight
// bits with a per-pixel dither, so a gradient spread over hundreds of pixels shows no bands.
// Used by painters whose art is made of wide, soft gradients (the card faces).
//
// `fillRow(y, row)` writes the straight-alpha colour of every pixel of row y, counted from the
// top as cairo stores the rows; channels outside 0..1 are clamped.
void DitheredFill(Texture& texture,
                  const std::function<void(int y, std::span<Color> row)>& fillRow);

}  // namespace tollavex
