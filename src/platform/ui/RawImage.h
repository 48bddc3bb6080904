#pragma once

#include <memory>

#include "platform/render/Rect.h"
#include "platform/render/SpriteImageCache.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace tollavex {

// A part of a texture stretched over the box, tinted by the colour. Draws nothing without a
// texture.
class RawImage : public Graphic {
  public:
    std::shared_ptr<Texture> texture;
    // The part shown, as fractions of the texture (0,0 its lower-left corner). Beyond the
    // texture its edge pixels repeat.
    Rect uvRect{0, 0, 1, 1};

  protected:
    void Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) override;
    void AddOwnDrawState(DrawState& state) const override;

  private:
    SpriteImageCache cache;
};

}  // namespace tollavex
