#pragma once

#include "cards/designs/CardDesign.h"

namespace tollavex {

class Texture;

namespace card_paint {

// The soft, wide part of a card face, worked out per pixel in floating point: the base
// gradient, the tier's material (grain, brushed or polished metal), the glow behind the photo,
// the effects worked out per pixel (foil, aurora, beams, rays, halftone) and the sheen. Painted
// dithered, so nothing bands on a card 1024 pixels high. Fills the whole texture opaque;
// CardFacePainter cuts it to the outline, and CardEffectPainter draws the other effect kinds. A
// pure function of the design and the layout.
void PaintBackdrop(Texture& texture, const CardDesign& design, const CardLayout& layout);

}  // namespace card_paint
}  // namespace tollavex
