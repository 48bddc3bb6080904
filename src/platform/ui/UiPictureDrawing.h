#pragma once

#include <cairo.h>

#include <memory>

#include "platform/engine/Color.h"
#include "platform/render/Rect.h"
#include "platform/render/SpriteImageCache.h"
#include "platform/render/Texture.h"

namespace tollavex {

// Fills `target` (local units) with a colour whose alpha is already the final one.
void FillUiRect(cairo_t* cr, const cairo_matrix_t& localToDevice, const Rect& target, Color color);

// Draws the `source` pixels of `texture` (bottom-left origin) stretched over `target` (local
// units, y up), bilinear, from a mip level when it shows small, tinted by `tint` and faded
// by `alpha`.
void DrawUiPicture(cairo_t* cr, const cairo_matrix_t& localToDevice,
                   const std::shared_ptr<Texture>& texture, const Rect& source, const Rect& target,
                   Color tint, float alpha, SpriteImageCache& cache);

}  // namespace tollavex
