#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/RenderTestKit.h"
#include "platform/render/TextLabel.h"

namespace tollavex {
namespace {

using namespace rendertest;

// The box (x0, y0, x1, y1) of pixels with alpha above `threshold`, y from the bottom.
RectInt InkBox(const Texture& t, float threshold = 0.1f) {
    int x0 = t.GetWidth(), y0 = t.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < t.GetHeight(); ++y)
        for (int x = 0; x < t.GetWidth(); ++x)
            if (t.GetPixel(x, y).a > threshold)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    return x1 < 0 ? RectInt{} : RectInt{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

class TextLabelTest : public ::testing::Test {
  protected:
    RenderScene scene;
    TextLabel& label = scene.Kept().CreateObject("Label").AddComponent<TextLabel>();

    void SetUp() override {
        label.text = "Ødegaard 10";
        label.size = {2, 0.5f};
        label.style.fontSizePx = 30;
        label.style.color = Color::White();
    }
};

TEST_F(TextLabelTest, IsLaidOutAtTheScaleTheCameraShowsIt) {
    // Two cameras on one label: 100 and 300 pixels per unit.
    Camera& low = scene.AddCamera(300, 100, 0.5f);
    Camera& high = scene.AddCamera(900, 300, 0.5f);
    for (int round = 0; round < 2; ++round) {  // the label's kept picture must follow the camera
        low.Render();
        high.Render();
    }
    // What the text layout draws at three times the style's size, in the box's pixels.
    auto expected = Texture::Create(900, 300);
    TextStyle tripled = label.style;
    tripled.fontSizePx *= 3;
    CairoContextPtr cr(cairo_create(expected->GetSurface()));
    TextLayout::Draw(cr.get(), label.text, tripled, 150, 75, 600, 150);
    cr.reset();
    expected->MarkDirty();

    const Texture& seen = *high.targetTexture->GetTexture();
    int off = 0;
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 900; ++x)
            if (!Near(seen.GetPixel(x, y), expected->GetPixel(x, y), 3.0f / 255))
                ++off;
    EXPECT_EQ(off, 0);
    RectInt lowInk = InkBox(*low.targetTexture->GetTexture()), highInk = InkBox(seen);
    EXPECT_NEAR(highInk.height, lowInk.height * 3, 3);
}

TEST_F(TextLabelTest, AutoFitKeepsALongAccentedNameInsideItsBox) {
    Camera& camera = scene.AddCamera(400, 100, 0.5f);
    label.text = "Jérémie-Åsmund Øyvindsson-Castañeda";
    label.size = {3, 0.6f};
    label.style.autoSize = true;
    label.style.maxSizePx = 80;
    camera.Render();
    // The box spans x 50..350 and y 20..80 of the target.
    RectInt ink = InkBox(*camera.targetTexture->GetTexture());
    EXPECT_GE(ink.x, 50);
    EXPECT_LE(ink.XMax(), 350);
    EXPECT_GE(ink.y, 20);
    EXPECT_LE(ink.YMax(), 80);
    EXPECT_GT(ink.width, 300 * 0.85) << "the size did not grow to fill the box";
}

TEST_F(TextLabelTest, AlphaFadesTheWholeLabelAndTextChangesShow) {
    Camera& camera = scene.AddCamera(300, 100, 0.5f);
    label.style.outline = TextOutline{Color::Black(), 4};
    label.SetColor(Color{1, 1, 1, 0.5f});
    camera.Render();
    const Texture& seen = *camera.targetTexture->GetTexture();
    float most = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x)
            most = std::max(most, seen.GetPixel(x, y).a);
    EXPECT_NEAR(most, 0.5f, 0.02f);

    label.SetColor(Color::White());
    label.text = "WWWWWWW";
    camera.Render();
    int wide = InkBox(seen).width;
    label.text = "I";
    camera.Render();
    EXPECT_LT(InkBox(seen).width * 4, wide);

    label.SetColor(Color{1, 1, 1, 0});
    camera.Render();
    EXPECT_EQ(InkBox(seen, 0.0f).width, 0);
}

TEST_F(TextLabelTest, TurnsWithItsTransformAndReportsItsBox) {
    Camera& camera = scene.AddCamera(200, 200, 2);  // 50 pixels per unit
    label.GetTransform().localRotation = Quaternion::Euler(0, 0, 90);
    label.pivot = {0, 0};
    camera.Render();
    RectInt ink = InkBox(*camera.targetTexture->GetTexture());
    EXPECT_GT(ink.height, ink.width * 3);
    // Turned about its bottom-left corner: the box now runs up from the origin, to its left.
    EXPECT_LE(ink.XMax(), 101);
    EXPECT_GE(ink.y, 99);

    Bounds b = label.GetBounds();
    EXPECT_NEAR(b.GetMin().x, -0.5f, 1e-4);
    EXPECT_NEAR(b.GetMax().y, 2.0f, 1e-4);
}

}  // namespace
}  // namespace tollavex
