#pragma once

#include <memory>
#include <string>

#include "cards/designs/CardDesign.h"
#include "platform/render/Texture.h"

typedef struct _cairo cairo_t;

namespace tollavex {

// Paints the artwork of a card design with cairo: the face (outline, layered gradients,
// metallic sheen, pattern, borders and rules), the photo window's mask and the add-picture
// badge. Pictures are CARD_WIDTH_PX x CARD_HEIGHT_PX, transparent outside the outline.
class CardFacePainter {
  public:
    CardFacePainter() = delete;

    static constexpr int CARD_WIDTH_PX = 730;
    static constexpr int CARD_HEIGHT_PX = 1024;

    static std::shared_ptr<Texture> PaintFace(const CardDesign& design, const CardLayout& layout);
    // White where the photo shows, fading out towards the window's bottom.
    static std::shared_ptr<Texture> PaintPhotoMask(const CardDesign& design,
                                                   const CardLayout& layout);
    static std::shared_ptr<Texture> PaintAddPictureBadge(const CardDesign& design, int sizePx);

    // The outline path of `shape` in a w x h box (cairo user space, y down), inset by `inset`.
    static void TraceOutline(cairo_t* cr, const std::string& shape, double w, double h,
                             double inset = 0);
};

}  // namespace tollavex
