#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiTestKit.h"
#include "platform/ui/UiText.h"

namespace tollavex {
namespace {

using uitest::UiScene;

std::shared_ptr<Texture> Checks(int size, Color a, Color b) {
    auto texture = Texture::Create(size, size, "checks");
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            texture->SetPixel(x, y, (x / 4 + y / 4) % 2 ? a : b);
    return texture;
}

// A camera with a sprite and a label under a canvas with a panel, a picture and a text: one
// of each kind of thing a frame draws.
struct MixedScreen {
    UiScene ui{120, 200};
    Camera* camera;
    SpriteRenderer* sprite;
    TextLabel* label;
    Image* panel;
    RawImage* picture;
    UiText* text;
    CanvasGroup* group;

    MixedScreen() {
        Scene& scene = ui.Kept();
        auto& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().localPosition = {0, 0, -10};
        camera = &cameraObject.AddComponent<Camera>();
        camera->orthographicSize = 1;
        camera->backgroundColor = Color{0.1f, 0.2f, 0.3f, 1};
        sprite = &scene.CreateObject("Sprite").AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(Checks(16, Color::White(), Color{1, 0, 0, 1}));
        label = &scene.CreateObject("Label").AddComponent<TextLabel>();
        label->GetTransform().localPosition = {0, 0.85f, 0};  // above the canvas's boxes
        label->text = "Keeper";
        label->size = {1.2f, 0.3f};
        label->style.fontSizePx = 20;

        panel = &ui.Fill("Panel", {10, 10}, {100, 60}, Color{0, 0.6f, 0.2f, 1});
        group = &panel->GetSceneObject().AddComponent<CanvasGroup>();
        picture = &ui.Box("Picture", {20, 120}, {40, 40}).GetSceneObject().AddComponent<RawImage>();
        picture->texture = Checks(8, Color{0, 0, 1, 1}, Color::White());
        text = &ui.Box("Text", {10, 80}, {100, 30}).GetSceneObject().AddComponent<UiText>();
        text->text = "Striker";
        text->style.fontSizePx = 18;
        text->color = Color::White();
    }

    std::vector<uint8_t> ScreenBytes() {
        Texture& screen = *ui.graphics.GetScreen().GetTexture();
        const auto* data = screen.GetData();
        return {data, data + static_cast<size_t>(screen.GetStride()) * screen.GetHeight()};
    }
    // Steps one frame; true when it was drawn rather than kept.
    bool StepDrew() {
        const int64_t kept = ui.graphics.GetKeptFrameCount();
        ui.engine.Step();
        return ui.graphics.GetKeptFrameCount() == kept;
    }
    // What the screen shows when everything is drawn afresh.
    std::vector<uint8_t> Redrawn() {
        ui.graphics.Invalidate();
        ui.engine.Step();
        return ScreenBytes();
    }
};

TEST(KeptFrames, AFrameWhereNothingChangedIsKeptAsItWas) {
    MixedScreen screen;
    EXPECT_TRUE(screen.StepDrew());
    const auto first = screen.ScreenBytes();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(screen.StepDrew()) << i;
    EXPECT_EQ(screen.ScreenBytes(), first);
    EXPECT_EQ(screen.Redrawn(), first);
}

TEST(KeptFrames, EveryChangeThatShowsIsDrawn) {
    struct Case {
        const char* what;
        std::function<void(MixedScreen&)> change;
    };
    const Case cases[] = {
        {"sprite tinted",
         [](MixedScreen& s) {
             s.sprite->color = Color{1, 1, 0, 1};
         }},
        {"sprite moved", [](MixedScreen& s) { s.sprite->GetTransform().localPosition.x += 0.1f; }},
        {"sprite's pixels changed",
         [](MixedScreen& s) { s.sprite->sprite->GetTexture()->SetPixel(3, 3, Color::Black()); }},
        {"sprite replaced by a look-alike of other colours",
         [](MixedScreen& s) {
             s.sprite->sprite = Sprite::Create(Checks(16, Color{0, 1, 0, 1}, Color::Black()));
         }},
        {"sprite's material tinted",
         [](MixedScreen& s) {
             s.sprite->SetMaterial(std::make_shared<Material>(Color{1, 0, 1, 1}));
         }},
        {"sprite hidden", [](MixedScreen& s) { s.sprite->SetEnabled(false); }},
        {"label retyped", [](MixedScreen& s) { s.label->text = "Sweeper"; }},
        {"label resized", [](MixedScreen& s) { s.label->style.fontSizePx = 26; }},
        {"camera background", [](MixedScreen& s) { s.camera->backgroundColor = Color::Black(); }},
        {"camera moved", [](MixedScreen& s) { s.camera->GetTransform().localPosition.y += 0.2f; }},
        {"panel recoloured",
         [](MixedScreen& s) {
             s.panel->color = Color{0.8f, 0.1f, 0, 1};
         }},
        {"panel faded by its group", [](MixedScreen& s) { s.group->alpha = 0.5f; }},
        {"panel resized",
         [](MixedScreen& s) {
             s.panel->GetRectTransform()->SetSizeDelta({80, 50});
         }},
        {"picture's texture replaced",
         [](MixedScreen& s) {
             s.picture->texture = Checks(8, Color{1, 0, 0, 1}, Color::Black());
         }},
        {"picture's part shown",
         [](MixedScreen& s) {
             s.picture->uvRect = {0, 0, 0.5f, 0.5f};
         }},
        {"text retyped", [](MixedScreen& s) { s.text->text = "Winger"; }},
        {"text moved",
         [](MixedScreen& s) {
             s.text->GetRectTransform()->SetAnchoredPosition({14, 83});
         }},
        {"text deactivated", [](MixedScreen& s) { s.text->GetSceneObject().SetActive(false); }},
    };
    for (const Case& c : cases) {
        MixedScreen screen;
        screen.StepDrew();
        ASSERT_FALSE(screen.StepDrew()) << c.what;
        const auto before = screen.ScreenBytes();
        c.change(screen);
        EXPECT_TRUE(screen.StepDrew()) << c.what;
        const auto after = screen.ScreenBytes();
        EXPECT_TRUE(after != before) << c.what;
        EXPECT_TRUE(after == screen.Redrawn()) << c.what;
    }
}

TEST(KeptFrames, PicturesDrawnIntoByOthersAreRedrawn) {
    MixedScreen screen;
    auto target = RenderTarget::Create(32, 32);
    auto& offScreen = screen.ui.Kept().CreateObject("OffScreen").AddComponent<Camera>();
    offScreen.GetTransform().localPosition = {0, 0, -10};
    offScreen.targetTexture = target;
    offScreen.backgroundColor = Color{1, 0, 0, 1};
    screen.StepDrew();
    ASSERT_FALSE(screen.StepDrew());
    // Someone paints into the screen and into the camera's target between frames.
    screen.ui.graphics.GetScreen().GetTexture()->Fill(Color::White());
    EXPECT_TRUE(screen.StepDrew());
    EXPECT_FALSE(screen.StepDrew());
    target->GetTexture()->Fill(Color::Black());
    EXPECT_TRUE(screen.StepDrew());
    EXPECT_TRUE(uitest::Near(target->GetTexture()->GetPixel(1, 1), Color{1, 0, 0, 1}));
}

// A text that moves reuses its picture at the new sub-pixel place; once it stays there it is
// laid out again, and then it looks exactly as a text laid out there from the start.
TEST(KeptFrames, AMovedTextSettlesIntoTheSamePixelsAsOneMadeThere) {
    MixedScreen moved;
    moved.StepDrew();
    moved.text->GetRectTransform()->SetAnchoredPosition({10.5f, 80.25f});
    EXPECT_TRUE(moved.StepDrew());
    const auto soft = moved.ScreenBytes();
    EXPECT_TRUE(moved.StepDrew());  // the same place a second time: laid out again
    EXPECT_FALSE(moved.StepDrew());
    EXPECT_NE(moved.ScreenBytes(), soft);

    MixedScreen madeThere;
    madeThere.text->GetRectTransform()->SetAnchoredPosition({10.5f, 80.25f});
    madeThere.StepDrew();
    EXPECT_EQ(moved.ScreenBytes(), madeThere.ScreenBytes());
}

// The clear under the first graphic is skipped only when that graphic paints every pixel.
TEST(KeptFrames, TheScreenIsClearedUnlessAnOpaqueBackgroundCoversIt) {
    struct Case {
        const char* what;
        Vector2 size;
        float alpha;
        Color expectedCorner;  // top right, where a short background leaves a gap
    };
    const Color green{0, 1, 0, 1};
    const Case cases[] = {
        {"covering and opaque", {120, 200}, 1, green},
        {"one row short", {120, 199}, 1, Color::Black()},
        {"half transparent", {120, 200}, 0.5f, Color{0, 0.5f, 0, 1}},
    };
    for (const Case& c : cases) {
        UiScene ui{120, 200};
        ui.Fill("Background", {0, 0}, c.size, green.WithAlpha(c.alpha));
        ui.graphics.GetScreen().GetTexture()->Fill(Color{1, 0, 0, 1});  // stale pixels
        ui.engine.Step();
        EXPECT_TRUE(uitest::Near(ui.Pixel(119, 199), c.expectedCorner, 3.0f / 255)) << c.what;
        EXPECT_TRUE(uitest::Near(ui.Pixel(0, 0), Color{0, c.alpha, 0, 1}, 3.0f / 255)) << c.what;
    }
}

}  // namespace
}  // namespace tollavex
