#include <gtest/gtest.h>

#include "platform/render/CairoHandles.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/text/TextLayout.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiText.h"

namespace tollavex {
namespace {

using namespace uitest;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.2f, 0.2f, 0.2f, 1};

// Red in its lower half, blue in its upper half (texture rows from the bottom).
std::shared_ptr<Texture> RedUnderBlue(int width, int height) {
    auto texture = Texture::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            texture->SetPixel(x, y, y < height / 2 ? kRed : kBlue);
    return texture;
}

TEST(UiDrawingTest, ImageLandsOnItsPixelsOverTheCameras) {
    UiScene scene(100, 100);
    auto& camera = scene.Kept().CreateObject("Camera").AddComponent<Camera>();
    camera.GetTransform().localPosition = {0, 0, -10};
    camera.backgroundColor = kGrey;
    scene.Fill("Red", {10, 20}, {30, 40}, kRed);
    scene.engine.Step();

    EXPECT_TRUE(Near(scene.Pixel(10, 20), kRed));
    EXPECT_TRUE(Near(scene.Pixel(39, 59), kRed));
    for (auto [x, y] : {std::pair{9, 30}, {40, 30}, {20, 19}, {20, 60}})
        EXPECT_TRUE(Near(scene.Pixel(x, y), kGrey)) << x << "," << y;
}

TEST(UiDrawingTest, CanvasGroupsAndColourAlphaFadeTogether) {
    struct Case {
        const char* what;
        float outerAlpha, innerAlpha, imageAlpha;
        bool innerIgnoresParents;
        float expectedRed;  // over the screen's black
    };
    const Case cases[] = {
        {"no fading", 1, 1, 1, false, 1},
        {"one group at half", 1, 0.5f, 1, false, 0.5f},
        {"two groups at half", 0.5f, 0.5f, 1, false, 0.25f},
        {"group and colour alpha", 1, 0.5f, 0.5f, false, 0.25f},
        {"inner group ignores the hidden outer one", 0, 0.5f, 1, true, 0.5f},
        {"hidden outer group", 0, 1, 1, false, 0},
    };
    for (const Case& c : cases) {
        UiScene scene(40, 40);
        auto& outer = scene.Box("Outer", {0, 0}, {40, 40});
        outer.GetSceneObject().AddComponent<CanvasGroup>().alpha = c.outerAlpha;
        Image& image =
            scene.Fill("Image", {10, 10}, {20, 20}, kRed.WithAlpha(c.imageAlpha), &outer);
        auto& inner = image.GetSceneObject().AddComponent<CanvasGroup>();
        inner.alpha = c.innerAlpha;
        inner.ignoreParentGroups = c.innerIgnoresParents;
        scene.engine.Step();
        EXPECT_TRUE(Near(scene.Pixel(20, 20), Color{c.expectedRed, 0, 0, 1})) << c.what;
    }
}

TEST(UiDrawingTest, RectMaskClipsItsChildrenOnly) {
    UiScene scene(100, 100);
    Image& viewport = scene.Fill("Viewport", {20, 20}, {40, 40}, kGrey);
    viewport.GetSceneObject().AddComponent<RectMask>();
    scene.Fill("Content", {-10, -10}, {100, 100}, kRed, viewport.GetRectTransform());
    scene.engine.Step();
    EXPECT_TRUE(Near(scene.Pixel(20, 20), kRed));
    EXPECT_TRUE(Near(scene.Pixel(59, 59), kRed));
    EXPECT_TRUE(Near(scene.Pixel(60, 40), Color::Black()));
    EXPECT_TRUE(Near(scene.Pixel(40, 19), Color::Black()));
}

TEST(UiDrawingTest, HigherSortingOrderDrawsOnTop) {
    UiScene scene(40, 40);
    scene.canvas->sortingOrder = 5;
    scene.Fill("Red", {0, 0}, {40, 40}, kRed);
    RectTransform& root = CreateUiObject(scene.Kept(), "Later");
    root.GetSceneObject().AddComponent<Canvas>();
    Image& blue = CreateUiObject(scene.Kept(), "Blue", &root.GetTransform())
                      .GetSceneObject()
                      .AddComponent<Image>();
    blue.color = kBlue;
    scene.engine.Step();
    EXPECT_TRUE(Near(scene.Pixel(20, 20), kRed));
}

TEST(UiDrawingTest, PicturesKeepTheirOrientationAndPart) {
    UiScene scene(100, 100);
    // A 2:1 sprite fitted into a square: it fills the width and, with the pivot at the
    // centre, sits in the middle band.
    Image& image = scene.Fill("Sprite", {0, 0}, {40, 40}, Color::White());
    image.GetRectTransform()->SetPivot({0.5f, 0.5f});
    image.GetRectTransform()->SetAnchoredPosition({20, 20});
    image.sprite = Sprite::Create(RedUnderBlue(20, 10));
    image.preserveAspect = true;
    // The upper half of the same picture stretched over a box: all blue.
    RawImage& raw = scene.Box("Raw", {50, 0}, {40, 40}).GetSceneObject().AddComponent<RawImage>();
    raw.texture = RedUnderBlue(20, 10);
    raw.uvRect = {0, 0.5f, 1, 0.5f};
    scene.engine.Step();

    EXPECT_TRUE(Near(scene.Pixel(20, 5), Color::Black()));
    EXPECT_TRUE(Near(scene.Pixel(20, 12), kRed));
    EXPECT_TRUE(Near(scene.Pixel(20, 27), kBlue));
    EXPECT_TRUE(Near(scene.Pixel(20, 35), Color::Black()));
    EXPECT_TRUE(Near(scene.Pixel(52, 2), kBlue));
    EXPECT_TRUE(Near(scene.Pixel(88, 38), kBlue));
}

TEST(UiDrawingTest, TextIsLaidOutAtTheScaleTheScreenShowsIt) {
    // Half the reference resolution: a 40-unit font is 20 pixels on screen.
    UiScene scene(540, 960);
    scene.canvas->GetSceneObject().AddComponent<CanvasScaler>();
    RectTransform& box = scene.Box("Label", {100, 200}, {600, 100});
    UiText& label = box.GetSceneObject().AddComponent<UiText>();
    label.text = "Ødegaard 10";
    label.style.fontSizePx = 40;
    label.color = Color::White();
    scene.engine.Step();

    auto expected = Texture::Create(540, 960);
    expected->Fill(Color::Black());
    TextStyle halved = label.style;
    halved.fontSizePx = 20;
    halved.color = Color::White();
    CairoContextPtr cr(cairo_create(expected->GetSurface()));
    // The box is (50, 100) to (350, 150) on screen, y up: its top is at row 960 - 150.
    TextLayout::Draw(cr.get(), label.text, halved, 50, 810, 300, 50);
    cr.reset();
    expected->MarkDirty();

    int off = 0, ink = 0;
    const Texture& seen = *scene.graphics.GetScreen().GetTexture();
    for (int y = 0; y < 960; ++y)
        for (int x = 0; x < 540; ++x) {
            if (!Near(seen.GetPixel(x, y), expected->GetPixel(x, y), 3.0f / 255))
                ++off;
            if (seen.GetPixel(x, y).r > 0.5f)
                ++ink;
        }
    EXPECT_EQ(off, 0);
    EXPECT_GT(ink, 100);
}

}  // namespace
}  // namespace tollavex
