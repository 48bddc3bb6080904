#pragma once

#include <memory>
#include <string>

#include "cards/designs/CardDesign.h"
#include "platform/render/Texture.h"

typedef struct _cairo cairo_t;

namespace tollavex {

// Paints the artwork of a card design, used by CardTemplateBuilder: the face behind the photo
// (dithered backdrop with the tier's material and the light effects, the pattern, the effects
// drawn as shapes), the overlay in front of it (the layout's panels, name band and rules, the
// front effects, the rim), the photo window's mask and the add-picture badge. Pictures are
// CARD_WIDTH_PX x CARD_HEIGHT_PX, transparent outside the outline, and depend on nothing but
// the design and the layout.
class CardFacePainter {
  public:
    CardFacePainter() = delete;

    static constexpr int CARD_WIDTH_PX = 730;
    static constexpr int CARD_HEIGHT_PX = 1024;

    static std::shared_ptr<Texture> PaintFace(const CardDesign& design, const CardLayout& layout);
    static std::shared_ptr<Texture> PaintOverlay(const CardDesign& design,
                                                 const CardLayout& layout);
    // White where the photo shows, fading out towards the window's bottom, top and sides.
    static std::shared_ptr<Texture> PaintPhotoMask(const CardDesign& design,
                                                   const CardLayout& layout);
    static std::shared_ptr<Texture> PaintAddPictureBadge(const CardDesign& design, int sizePx);

    // The outline path of `shape` in a w x h box (cairo user space, y down), inset by `inset`.
    static void TraceOutline(cairo_t* cr, const std::string& shape, double w, double h,
                             double inset = 0);
};

}  // namespace tollavex
