// The three editions are told apart across a room by where things sit, not by colour alone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardPictureMaker.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/TextLabel.h"

namespace tollavex {
namespace {

// A place on the card: u from the left, v from the top, as parts of the card's size.
struct Place {
    float u = 0, v = 0;
};

Place PlaceOf(const TextLabel& label, const Bounds& card) {
    const Vector3 centre = label.GetBounds().center, lo = card.GetMin(), size = card.GetSize();
    return {(centre.x - lo.x) / size.x, (card.GetMax().y - centre.y) / size.y};
}

bool Apart(Place a, Place b) {
    return std::abs(a.u - b.u) > 0.05f || std::abs(a.v - b.v) > 0.05f;
}

std::string Describe(Place p) {
    return "(" + std::to_string(p.u) + ", " + std::to_string(p.v) + ")";
}

struct EditionPlaces {
    int edition = 0;
    Place rating, name, smallRating;
};

TEST(CardEditionLayoutTest, EachEditionPutsTheRatingAndTheNameBandInItsOwnPlaceInBothSizes) {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    CardPictureMaker maker(engine, engine.Scenes().GetKeptScene());
    const std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();
    std::vector<EditionPlaces> editions;
    for (VornVersion edition : {VornVersion::VORN_22, VornVersion::VORN_23, VornVersion::RELL_24}) {
        const CardDesign* sample = nullptr;
        for (const CardDesign& design : designs)
            if (design.vornVersion == edition && !sample)
                sample = &design;
        ASSERT_TRUE(sample) << static_cast<int>(edition);
        CustomizedCard card;
        card.name = "Tiago Marendo";
        card.overall = "91";
        KELCardCustomizer* customizer =
            maker.Build(CardTemplateBuilder::MakeTemplate(*sample), card, {});
        ASSERT_TRUE(customizer);
        const Bounds frame = maker.GetFrame().GetComponent<Renderer>()->GetBounds();
        EditionPlaces places;
        places.edition = static_cast<int>(edition);
        ASSERT_TRUE(maker.ShowLayout(*customizer, true, 240));
        places.rating = PlaceOf(*customizer->overallBigText.element1[0], frame);
        places.name = PlaceOf(*customizer->nameText.element1[0], frame);
        ASSERT_TRUE(maker.ShowLayout(*customizer, false, 240));
        places.smallRating = PlaceOf(*customizer->overallSmallText.element1[0], frame);
        maker.Discard(*customizer);
        editions.push_back(places);
    }
    for (size_t i = 0; i < editions.size(); ++i)
        for (size_t j = i + 1; j < editions.size(); ++j) {
            const EditionPlaces& a = editions[i];
            const EditionPlaces& b = editions[j];
            SCOPED_TRACE(std::to_string(a.edition) + " against " + std::to_string(b.edition));
            EXPECT_TRUE(Apart(a.rating, b.rating))
                << "rating " << Describe(a.rating) << " " << Describe(b.rating);
            EXPECT_TRUE(Apart(a.name, b.name))
                << "name " << Describe(a.name) << " " << Describe(b.name);
            EXPECT_TRUE(Apart(a.smallRating, b.smallRating))
                << "small rating " << Describe(a.smallRating) << " " << Describe(b.smallRating);
        }
}

}  // namespace
}  // namespace tollavex
