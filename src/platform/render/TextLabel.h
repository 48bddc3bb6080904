#pragma once

#include <string>

#include "platform/engine/Color.h"
#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextImageCache.h"
#include "platform/render/text/TextLayout.h"

namespace tollavex {

// Text in a box of the world: `text` laid out inside a rectangle of `size` world units placed
// around `pivot` (normalised, 0,0 bottom left) on the object's transform.
//
// The style's sizes (font size and its auto-fit limits, outline width, shadow offset and
// blur) are pixels at `pixelsPerUnit` pixels per world unit, like a sprite's; the label is
// laid out at the scale the camera shows it, so it stays crisp at any resolution. The colour's
// alpha fades the whole label, outline and shadow included.
class TextLabel : public Renderer {
  public:
    static constexpr float DEFAULT_PIXELS_PER_UNIT = 100;

    std::string text;
    TextStyle style;
    Vector2 size{1, 1};
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = DEFAULT_PIXELS_PER_UNIT;

    Color GetColor() const { return style.color; }
    void SetColor(Color color) { style.color = color; }

    Bounds GetBounds() const override;

  protected:
    std::unique_ptr<DrawItem> PrepareDraw(const CameraView& view) const override;
    void AddOwnDrawState(DrawState& state) const override;

  private:
    mutable TextImageCache cache;
};

}  // namespace tollavex
