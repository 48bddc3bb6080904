#include <gtest/gtest.h>

#include "platform/render/GoldenImage.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderTestKit.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/TextLabel.h"

namespace tollavex {
namespace {

using namespace rendertest;

// Pictures where only a picture shows the fault: filtering, anti-aliased edges, mip choice,
// mask edges, text shaping and fitting.
class RenderGoldenTest : public ::testing::Test {
  protected:
    RenderScene scene;
};

TEST_F(RenderGoldenTest, RotatedScaledAndMinifiedSprites) {
    // 100 pixels per unit: the target is 2.56 units high.
    Camera& camera = scene.AddCamera(256, 256, 1.28f, {0, 0, -10}, Color::FromBytes(24, 28, 36));
    auto pattern = Sprite::Create(PatternTexture(160, 100));

    auto& turned = scene.AddSprite(pattern, {-0.2f, 0.35f, 0});
    turned.GetTransform().localRotation = Quaternion::Euler(0, 0, 30);
    turned.GetTransform().localScale = {1.5f, 0.8f, 1};

    auto& mirrored = scene.AddSprite(pattern, {0.75f, -0.8f, 0}, 1);
    mirrored.flipX = true;
    mirrored.GetTransform().localScale = {0.6f, 0.6f, 1};
    mirrored.color = {1, 0.7f, 0.7f, 0.8f};

    // Shown at a fifth of its size: drawn from a reduced copy, not aliased.
    auto& small = scene.AddSprite(Sprite::Create(PatternTexture(400, 250)), {-0.8f, -0.85f, 0}, 2);
    small.GetTransform().localScale = {0.2f, 0.2f, 1};
    small.GetTransform().localRotation = Quaternion::Euler(0, 0, -12);

    camera.Render();
    EXPECT_TRUE(MatchesGolden(*camera.targetTexture->GetTexture(), "rotated_scaled_sprite"));
}

TEST_F(RenderGoldenTest, SpritesInsideAndOutsideAMask) {
    Camera& camera = scene.AddCamera(200, 200, 1.0f, {0, 0, -10}, Color::FromBytes(240, 240, 240));
    auto& maskObject = scene.Kept().CreateObject("Mask");
    maskObject.GetTransform().localScale = {1.3f, 1.3f, 1};
    auto& mask = maskObject.AddComponent<SpriteMask>();
    mask.sprite = Sprite::Create(DiscTexture(100, Color::White()));

    auto& inside = scene.AddSprite(Sprite::Create(PatternTexture(160, 100)), {-0.35f, 0, 0}, 1);
    inside.GetTransform().localScale = {1.4f, 1.4f, 1};
    inside.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;

    auto& outside =
        scene.AddSprite(SolidSprite(60, 200, Color::FromBytes(30, 140, 90)), {0.55f, 0, 0}, 2);
    outside.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;

    camera.Render();
    EXPECT_TRUE(MatchesGolden(*camera.targetTexture->GetTexture(), "mask_inside_outside"));
}

TEST_F(RenderGoldenTest, TextLabelAutoFitsALongAccentedName) {
    Camera& camera = scene.AddCamera(320, 120, 0.6f, {0, 0, -10}, Color::FromBytes(20, 60, 40));
    auto& object = scene.Kept().CreateObject("Name");
    auto& label = object.AddComponent<TextLabel>();
    label.text = "Jérémie-Åsmund Øyvindsson-Castañeda";
    label.size = {3.0f, 0.5f};
    label.style.weight = 700;
    label.style.autoSize = true;
    label.style.minSizePx = 8;
    label.style.maxSizePx = 60;
    label.style.color = Color::FromBytes(250, 236, 190);
    label.style.outline = TextOutline{Color::FromBytes(10, 20, 15), 2};
    label.style.shadow = TextShadow{Color{0, 0, 0, 0.6f}, 1.5, 2, 2};

    camera.Render();
    // Font rasterisers differ slightly between systems; a fitting or shaping fault moves far
    // more than this.
    EXPECT_TRUE(
        MatchesGolden(*camera.targetTexture->GetTexture(), "text_autofit_accented", 24, 0.01));
}

TEST_F(RenderGoldenTest, OffScreenRenderReadBack) {
    // A camera on the middle of its target, as a screenshot camera fitted to a frame is.
    Camera& camera = scene.AddCamera(240, 320, 1.0f, {0, 0, -10}, Color{0.1f, 0.2f, 0.5f, 0.5f});
    camera.rect = {0.25f, 0.125f, 0.5f, 0.75f};
    camera.targetTexture->Clear(Color::FromBytes(255, 0, 255));
    auto& card = scene.AddSprite(Sprite::Create(PatternTexture(120, 170)), {0, 0, 0});
    card.GetTransform().localRotation = Quaternion::Euler(0, 0, 8);
    scene.AddSprite(Sprite::Create(DiscTexture(64, Color{1, 1, 1, 0.5f})), {0.3f, 0.6f, 0}, 1);

    camera.Render();
    RectInt rect = camera.GetPixelRect();
    ASSERT_EQ(rect, (RectInt{60, 40, 120, 240}));
    auto picture = camera.targetTexture->ReadPixels(rect);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(MatchesGolden(*picture, "offscreen_readback"));
}

}  // namespace
}  // namespace tollavex
