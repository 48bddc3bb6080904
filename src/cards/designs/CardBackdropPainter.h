#pragma once

#include "cards/designs/CardDesign.h"

namespace tollavex {

class Texture;

namespace card_paint {

// The soft, wide part of a card face, worked out per pixel in floating point: the base
// gradient, the tier's material (grain, brushed or polished metal), the glow behind the photo,
// the effects made of light (foil, aurora, beams, rays) and the sheen. Painted dithered, so
// nothing bands on a card 1024 pixels high. Fills the whole texture opaque; CardFacePainter
// cuts it to the outline. A pure function of the design and the layout.
void PaintBackdrop(Texture& texture, const CardDesign& design, const CardLayout& layout);

// True for the effect kinds PaintBackdrop draws; the others are drawn with cairo.
bool IsLightEffect(const CardEffect& effect);

}  // namespace card_paint
}  // namespace tollavex
