#pragma once

#include <memory>

#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteImageCache.h"
#include "platform/ui/Graphic.h"

namespace tollavex {

// A sprite stretched over the box, tinted by the colour; without a sprite the box is filled
// with the colour.
class Image : public Graphic {
  public:
    std::shared_ptr<Sprite> sprite;
    // Keep the sprite's proportions: it fills the box along one axis and sits inside it along
    // the other, placed by the box's pivot.
    bool preserveAspect = false;

    // The part of the box (local units) the picture covers.
    Rect GetDrawRect() const;
    // Sizes the box to the sprite's pixels over the canvas's reference pixels per unit.
    void SetNativeSize();

    // A plain opaque colour over the whole device, upright.
    bool CoversOpaquely(const cairo_matrix_t& localToDevice, int width, int height) const override;

  protected:
    void Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) override;
    void AddOwnDrawState(DrawState& state) const override;

  private:
    SpriteImageCache cache;
};

}  // namespace tollavex
