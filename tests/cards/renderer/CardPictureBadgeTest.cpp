#include <gtest/gtest.h>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardPictureMaker.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "input/buttons/BaseButton.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/Texture.h"

namespace tollavex {
namespace {

// The add-picture badge invites the fan to add a photo while editing; a saved or shared
// picture of a card without a photo must look as if the badge were never there.
TEST(CardPictureBadgeTest, APhotographNeverShowsTheAddPictureBadgeAndTheEditorKeepsIt) {
    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    const std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();
    ASSERT_FALSE(designs.empty());
    const ObjectTemplate cardTemplate = CardTemplateBuilder::MakeTemplate(designs.front());
    CardPictureMaker maker(engine, engine.Scenes().GetKeptScene());
    KELCardCustomizer* card = maker.Build(cardTemplate, CustomizedCard{}, {});
    ASSERT_TRUE(card && !card->addImageButtons.empty());
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big" : "small");
        ASSERT_TRUE(maker.ShowLayout(*card, big, 240));
        for (const auto& badge : card->addImageButtons)
            ASSERT_TRUE(badge->GetSceneObject().ActiveSelf()) << "no photo: the badge shows";
        const auto withBadge = maker.Photograph();

        for (const auto& badge : card->addImageButtons)
            badge->GetSceneObject().SetActive(false);
        const auto withoutBadge = maker.Photograph();
        for (const auto& badge : card->addImageButtons)
            badge->GetSceneObject().SetActive(true);

        ASSERT_TRUE(withBadge && withoutBadge);
        EXPECT_EQ(withBadge->GetPixels32(), withoutBadge->GetPixels32());
        for (const auto& badge : card->addImageButtons)
            EXPECT_TRUE(badge->GetSceneObject().ActiveSelf()) << "still there for the fan";
    }
    maker.Discard(*card);
}

}  // namespace
}  // namespace tollavex
