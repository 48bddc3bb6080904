#pragma once

#include <string>

#include "platform/render/TextImageCache.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace tollavex {

// Text laid out inside the box. The style's sizes (font size, auto-fit limits, outline width,
// shadow offset and blur) are canvas units; the text is laid out at the pixel size it shows
// at, so it stays crisp on any screen. Its colour is the graphic's `color` (style.color is
// not used), so fades and themes treat text like any other graphic.
class UiText : public Graphic {
  public:
    std::string text;
    TextStyle style;

  protected:
    void Draw(cairo_t* cr, const cairo_matrix_t& localToDevice, float alpha) override;
    void AddOwnDrawState(DrawState& state) const override;

  private:
    TextImageCache cache;
    bool reportedTooLarge = false;
};

}  // namespace tollavex
