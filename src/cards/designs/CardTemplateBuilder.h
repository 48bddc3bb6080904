#pragma once

#include <memory>

#include "cards/designs/CardDesign.h"
#include "core/records/KELCard.h"
#include "platform/engine/ObjectTemplate.h"

namespace tollavex {

class RecentArt;

// Builds the scene objects of a card design from its data: the big and the small layout
// with their artwork, labels, flag, photo window and chemistry-style icon, each with its
// button, and a KELCardCustomizer on the root that knows them all. The card is centred on its
// root and CARD_WIDTH x CARD_HEIGHT world units large.
class CardTemplateBuilder {
  public:
    CardTemplateBuilder() = delete;

    static constexpr float PIXELS_PER_UNIT = 100;
    static const float CARD_WIDTH;
    static const float CARD_HEIGHT;

    // A template that builds the design; its artwork is painted once and shared while any
    // card of the design is alive, or while `recent` keeps it.
    static ObjectTemplate MakeTemplate(const CardDesign& design,
                                       std::shared_ptr<RecentArt> recent = nullptr);

    // The same template, and a way to paint its artwork in the background before the first
    // card of the design is built, so that building it paints nothing.
    struct DesignTemplate {
        ObjectTemplate cardTemplate;
        KELCard::ArtAhead paintArtAhead;
    };
    static DesignTemplate MakeDesignTemplate(const CardDesign& design,
                                             std::shared_ptr<RecentArt> recent = nullptr);
};

}  // namespace tollavex
