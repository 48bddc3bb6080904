#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/designs/DesignArtAhead.h"
#include "cards/designs/SharedArtKit.h"

namespace tollavex {
namespace {

struct Cards : CardsOneByOne {
    std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();

    // Designs without recent art, so only their cards and the art ahead hold their art.
    KELCards Designs(size_t count) {
        KELCards cards;
        for (size_t i = 0; i < count; ++i) {
            auto made = CardTemplateBuilder::MakeDesignTemplate(designs.at(i));
            KELCard card;
            card.id = designs[i].id;
            card.cardTemplate = std::move(made.cardTemplate);
            card.paintArtAhead = std::move(made.paintArtAhead);
            cards.kelCards.push_back(std::move(card));
        }
        return cards;
    }
};

TEST(DesignArtAhead, ArtPaintedAheadIsWhatTheCardsShowWhileItIsHeld) {
    Cards cards;
    const KELCards designs = cards.Designs(1);
    const KELCard& design = designs.kelCards.front();
    Task<std::shared_ptr<const void>> painting = design.paintArtAhead();
    ASSERT_TRUE(cards.engine.RunUntil([&] { return painting.IsCompleted(); }, 600));
    std::shared_ptr<const void> held = painting.Result();
    ASSERT_TRUE(held);

    const auto first = cards.MakeAndDrop(design.cardTemplate);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(cards.MakeAndDrop(design.cardTemplate), first);  // no card left, the art is held
    held.reset();
    painting = {};
    EXPECT_NE(cards.MakeAndDrop(design.cardTemplate), first);  // nothing held it: painted anew
}

TEST(DesignArtAhead, EachCardWaitsForItsDesignAndDesignsLeftBehindGo) {
    Cards cards;
    const KELCards designs = cards.Designs(3);
    const int64_t a = designs.kelCards[0].id, b = designs.kelCards[1].id,
                  c = designs.kelCards[2].id;
    DesignArtAhead ahead(designs, {a, a, b, c});
    const auto readyAt = [&](size_t k) {
        return cards.engine.RunUntil([&] { return ahead.IsReady(k); }, 600);
    };

    ASSERT_TRUE(readyAt(0));
    const auto aArt = cards.MakeAndDrop(designs.kelCards[0].cardTemplate);
    ASSERT_TRUE(readyAt(1));
    EXPECT_EQ(cards.MakeAndDrop(designs.kelCards[0].cardTemplate), aArt);  // kept between cards
    ASSERT_TRUE(readyAt(2));
    EXPECT_EQ(cards.MakeAndDrop(designs.kelCards[0].cardTemplate), aArt);  // the design before
    ASSERT_TRUE(readyAt(3));
    EXPECT_NE(cards.MakeAndDrop(designs.kelCards[0].cardTemplate), aArt);  // two designs back

    // Cards past the run, and designs without art of their own to share, wait for nothing.
    EXPECT_TRUE(ahead.IsReady(4));
    DesignArtAhead unknown(designs, {999999});
    EXPECT_TRUE(unknown.IsReady(0));
}

}  // namespace
}  // namespace tollavex
