#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cards/designs/CardDesignCatalog.h"
#include "cards/designs/CardPictureMaker.h"
#include "cards/designs/CardTemplateBuilder.h"
#include "cards/renderer/KELCardCustomizer.h"
#include "input/buttons/BaseButton.h"
#include "input/touch/Touchable.h"
#include "motion/aligner/Aligner.h"
#include "motion/animators/Moveable.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/render/Texture.h"
#include "platform/render/text/TextLayout.h"
#include "support/TemporaryFolder.h"

namespace tollavex {
namespace {

constexpr float TOLERANCE = 1e-3f;

bool Inside(const Bounds& inner, const Bounds& outer) {
    const Vector3 a = inner.GetMin(), b = inner.GetMax(), lo = outer.GetMin(), hi = outer.GetMax();
    return a.x >= lo.x - TOLERANCE && a.y >= lo.y - TOLERANCE && b.x <= hi.x + TOLERANCE &&
           b.y <= hi.y + TOLERANCE;
}

std::string Describe(const Bounds& b) {
    return "(" + std::to_string(b.GetMin().x) + ", " + std::to_string(b.GetMin().y) + ") - (" +
           std::to_string(b.GetMax().x) + ", " + std::to_string(b.GetMax().y) + ")";
}

const std::vector<CardDesign>& ShippedDesigns() {
    static const std::vector<CardDesign> designs = CardDesignCatalog::LoadDesigns();
    return designs;
}

std::vector<int64_t> ShippedIds() {
    std::vector<int64_t> ids;
    for (const auto& design : ShippedDesigns())
        ids.push_back(design.id);
    return ids;
}

// A tall portrait, opaque, so the photo has to be fitted and pinned.
std::string WritePortrait(const test::TemporaryFolder& folder) {
    auto texture = Texture::Create(300, 520);
    texture->Fill(Color::FromBytes(40, 90, 160));
    const auto png = ImageCodec::EncodePNG(*texture);
    const std::string path = folder / "portrait.png";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), png.size());
    return path;
}

void ExpectWired(KELCardCustomizer& customizer) {
    auto pairs = customizer.TextPairs();
    ASSERT_EQ(pairs.size(), 17u);
    for (CardTextPair* pair : pairs) {
        ASSERT_FALSE(pair->element1.empty());
        for (const auto& label : pair->element1)
            EXPECT_TRUE(label);
        ASSERT_TRUE(pair->element2);
        EXPECT_TRUE(pair->element2->touchable);
        EXPECT_TRUE(pair->element2->clickCallBack) << "label editing is wired";
    }
    EXPECT_EQ(customizer.nameText.element1.size(), 2u) << "the name shows on both layouts";
    ASSERT_EQ(customizer.flags.size(), 2u);
    for (const auto& flag : customizer.flags) {
        EXPECT_TRUE(flag.element1);
        EXPECT_TRUE(flag.element2 && flag.element2->touchable);
    }
    ASSERT_EQ(customizer.playerImageRenderers.size(), 2u);
    for (const auto& photo : customizer.playerImageRenderers) {
        auto* aligner = photo->GetSceneObject().GetComponent<Aligner>();
        ASSERT_TRUE(aligner);
        EXPECT_TRUE(aligner->GetReference());
    }
    ASSERT_FALSE(customizer.chemestryStyleRenderers.empty());
    for (const auto& icon : customizer.chemestryStyleRenderers)
        EXPECT_TRUE(icon->GetSceneObject().GetComponent<Aligner>());
    EXPECT_EQ(customizer.playerImageButtons.size(), 2u);
    EXPECT_EQ(customizer.addImageButtons.size(), 2u);
    EXPECT_TRUE(customizer.moveable);
    EXPECT_TRUE(customizer.aligner);
    EXPECT_TRUE(customizer.bigObject && customizer.smallObject);
}

class CardDesignRenderTest : public ::testing::TestWithParam<int64_t> {
  protected:
    const CardDesign& Design() const {
        for (const auto& design : ShippedDesigns())
            if (design.id == GetParam())
                return design;
        throw std::logic_error("no design");
    }

    // Every label and the photo of the shown layout lie inside the card; the photo inside its
    // window.
    void ExpectInsideTheFrame(KELCardCustomizer& customizer, const Bounds& frame,
                              const char* layout) {
        SceneObject& root = customizer.GetSceneObject();
        for (TextLabel* label : root.GetComponentsInChildren<TextLabel>())
            EXPECT_TRUE(Inside(label->GetBounds(), frame))
                << layout << " label '" << label->text << "' " << Describe(label->GetBounds());
        bool photoShown = false;
        for (const auto& photo : customizer.playerImageRenderers) {
            if (!photo->GetSceneObject().ActiveInHierarchy())
                continue;
            photoShown = true;
            ASSERT_TRUE(photo->sprite);
            const auto* window = photo->GetSceneObject().GetComponent<Aligner>()->GetReference();
            const Bounds windowBounds = window->GetComponent<Renderer>()->GetBounds();
            EXPECT_TRUE(Inside(photo->GetBounds(), windowBounds))
                << layout << " photo " << Describe(photo->GetBounds()) << " window "
                << Describe(windowBounds);
            EXPECT_TRUE(Inside(windowBounds, frame)) << layout;
        }
        EXPECT_TRUE(photoShown) << layout;
    }

    void ExpectCardPicture(const std::shared_ptr<Texture>& picture, const char* layout) {
        ASSERT_TRUE(picture) << layout;
        EXPECT_EQ(picture->GetHeight(), 1024) << layout;
        const int w = picture->GetWidth(), h = picture->GetHeight();
        for (auto [x, y] :
             {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}, {3, 3}, {w - 4, h - 4}})
            EXPECT_EQ(picture->GetPixel32(x, y).a, 0) << layout << " corner " << x << "," << y;
        EXPECT_EQ(picture->GetPixel32(w / 2, h / 2).a, 255)
            << layout << " the card itself is opaque";
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60}};
    test::TemporaryFolder folder;
};

TEST_P(CardDesignRenderTest, DefaultCardRendersBothLayoutsInsideTheCard) {
    const ObjectTemplate cardTemplate = CardTemplateBuilder::MakeTemplate(Design());
    CardPictureMaker maker(engine, engine.Scenes().GetKeptScene());
    CardPictureMaker::Options options;
    options.playerPicturePath = WritePortrait(folder);
    KELCardCustomizer* customizer = maker.Build(cardTemplate, CustomizedCard{}, options);
    ASSERT_TRUE(customizer);
    ExpectWired(*customizer);
    const Bounds frame = maker.GetFrame().GetComponent<Renderer>()->GetBounds();

    ASSERT_TRUE(maker.ShowLayout(*customizer, true, 240));
    ExpectInsideTheFrame(*customizer, frame, "big");
    const SceneObject* window = customizer->playerImageRenderers[0]
                                    ->GetSceneObject()
                                    .GetComponent<Aligner>()
                                    ->GetReference();
    const float windowHeight = window->GetComponent<Renderer>()->GetBounds().GetSize().y;
    EXPECT_GE(windowHeight, CardDesignCatalog::PHOTO_MIN_HEIGHT * frame.GetSize().y)
        << "the player's head and shoulders fill much of the big card";
    ExpectCardPicture(maker.Photograph(), "big");
    for (const auto& button : customizer->addImageButtons)
        EXPECT_FALSE(button->GetSceneObject().ActiveSelf()) << "the card has a photo";

    ASSERT_TRUE(maker.ShowLayout(*customizer, false, 240));
    ExpectInsideTheFrame(*customizer, frame, "small");
    ExpectCardPicture(maker.Photograph(), "small");
    maker.Discard(*customizer);
}

TEST_P(CardDesignRenderTest, LongNameShrinksToFitItsBox) {
    const ObjectTemplate cardTemplate = CardTemplateBuilder::MakeTemplate(Design());
    CardPictureMaker maker(engine, engine.Scenes().GetKeptScene());
    CustomizedCard card;
    card.name = "Maximiliano Bartholomew-Okonkwo";
    KELCardCustomizer* customizer = maker.Build(cardTemplate, card, {});
    ASSERT_TRUE(customizer);
    for (const auto& label : customizer->nameText.element1) {
        const float ppu = label->pixelsPerUnit;
        const double w = label->size.x * ppu, h = label->size.y * ppu;
        const double size = TextLayout::FitFontSize(label->text, label->style, w, h);
        const auto [textWidth, textHeight] =
            TextLayout::Measure(label->text, label->style, size, 0);
        EXPECT_LE(textWidth, w + 0.5) << Design().name;
        EXPECT_GE(size, label->style.minSizePx);
    }
    for (const auto& button : customizer->addImageButtons)
        EXPECT_TRUE(button->GetSceneObject().ActiveSelf())
            << "no photo yet: the card offers to add one";
    maker.Discard(*customizer);
}

INSTANTIATE_TEST_SUITE_P(ShippedDesigns, CardDesignRenderTest, ::testing::ValuesIn(ShippedIds()),
                         [](const auto& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace tollavex
