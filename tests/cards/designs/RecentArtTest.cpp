#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/designs/RecentArt.h"
#include "cards/designs/SharedArtKit.h"

namespace tollavex {
namespace {

TEST(RecentArt, CardsMadeOneAfterAnotherShareTheLastDesignsArt) {
    const std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();
    ASSERT_GE(designs.size(), 3u);
    CardsOneByOne cards;
    auto recent = std::make_shared<RecentArt>(2);
    const ObjectTemplate a = CardTemplateBuilder::MakeTemplate(designs[0], recent);
    const ObjectTemplate b = CardTemplateBuilder::MakeTemplate(designs[1], recent);
    const ObjectTemplate c = CardTemplateBuilder::MakeTemplate(designs[2], recent);

    const auto first = cards.MakeAndDrop(a);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(cards.MakeAndDrop(a), first);  // kept after its card went
    cards.MakeAndDrop(b);
    EXPECT_EQ(cards.MakeAndDrop(a), first);  // two designs fit
    EXPECT_EQ(recent->GetCount(), 2u);
    cards.MakeAndDrop(b);
    cards.MakeAndDrop(c);  // a is now the least recent of three: let go
    EXPECT_EQ(recent->GetCount(), 2u);
    EXPECT_NE(cards.MakeAndDrop(a), first);

    // Without recent art a design is painted afresh once its last card is gone.
    const ObjectTemplate alone = CardTemplateBuilder::MakeTemplate(designs[0]);
    const auto once = cards.MakeAndDrop(alone);
    EXPECT_NE(cards.MakeAndDrop(alone), once);
}

}  // namespace
}  // namespace tollavex
