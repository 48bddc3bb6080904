#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/designs/RecentArt.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace tollavex {
namespace {

// The pictures a card shows, by their revision: equal for two cards when they share the art.
std::vector<uint64_t> Pictures(SceneObject& card) {
    std::vector<uint64_t> revisions;
    for (SpriteRenderer* renderer : card.GetComponentsInChildren<SpriteRenderer>(true))
        if (renderer->sprite)
            revisions.push_back(renderer->sprite->GetTexture()->GetRevision());
    return revisions;
}

struct Cards {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};

    // Builds a card, notes its pictures and lets it go, as a draft editor does.
    std::vector<uint64_t> MakeAndDrop(const ObjectTemplate& cardTemplate) {
        SceneObject& card = engine.Instantiate(cardTemplate, engine.Scenes().GetKeptScene());
        std::vector<uint64_t> pictures = Pictures(card);
        engine.Destroy(card);
        engine.Step();
        return pictures;
    }
};

TEST(RecentArt, CardsMadeOneAfterAnotherShareTheLastDesignsArt) {
    const std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();
    ASSERT_GE(designs.size(), 3u);
    Cards cards;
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
