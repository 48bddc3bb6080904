#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderTestKit.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"

namespace tollavex {
namespace {

using namespace rendertest;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGrey{0.2f, 0.2f, 0.2f, 1};

class RenderPipelineTest : public ::testing::Test {
  protected:
    RenderScene scene;
    // 100 x 100 pixels over 2 x 2 units: 50 pixels per unit.
    Camera& camera = scene.AddCamera(100, 100, 1, {0, 0, -10}, kGrey);
    Color At(int x, int y) { return PixelOf(camera.targetTexture, x, y); }
};

TEST_F(RenderPipelineTest, DrawsBySortingLayerThenOrderThenDistance) {
    int front = SortingLayer::Register("RenderTestFront");
    struct Side {
        int layer, order;
        float z;
    };
    struct Case {
        const char* what;
        Side red, blue;  // red is created first
        Color top;
    };
    const Case cases[] = {
        {"higher order on top", {0, 0, 0}, {0, 1, 0}, kBlue},
        {"lower order below", {0, 5, 0}, {0, 1, 0}, kRed},
        {"later layer beats any order", {front, -10, 0}, {0, 100, 0}, kRed},
        {"nearer on top at equal order", {0, 0, -1}, {0, 0, 2}, kRed},
        {"farther below at equal order", {0, 0, 3}, {0, 0, 1}, kBlue},
        {"scene order breaks full ties", {0, 0, 0}, {0, 0, 0}, kBlue},
    };
    for (const auto& c : cases) {
        RenderScene s;
        Camera& cam = s.AddCamera(20, 20, 1);
        auto& red = s.AddSprite(SolidSprite(100, 100, kRed), {0, 0, c.red.z}, c.red.order);
        red.sortingLayerID = c.red.layer;
        auto& blue = s.AddSprite(SolidSprite(100, 100, kBlue), {0, 0, c.blue.z}, c.blue.order);
        blue.sortingLayerID = c.blue.layer;
        cam.Render();
        EXPECT_TRUE(Near(PixelOf(cam.targetTexture, 10, 10), c.top)) << c.what;
    }
}

TEST_F(RenderPipelineTest, SkipsWhatTheCameraMustNotShow) {
    enum class Hide {
        LayerOutsideMask,
        InactiveParent,
        DisabledRenderer,
        Transparent,
        BehindCamera,
        NoSprite
    };
    for (Hide hide : {Hide::LayerOutsideMask, Hide::InactiveParent, Hide::DisabledRenderer,
                      Hide::Transparent, Hide::BehindCamera, Hide::NoSprite}) {
        RenderScene s;
        Camera& cam = s.AddCamera(20, 20, 1, {0, 0, -10}, kGrey);
        auto& parent = s.Kept().CreateObject("Parent");
        auto& sprite = s.AddSprite(SolidSprite(100, 100, kRed), {0, 0, 0});
        sprite.GetTransform().SetParent(&parent.GetTransform());
        switch (hide) {
            case Hide::LayerOutsideMask:
                sprite.GetSceneObject().layer = 3;
                cam.cullingMask = ~(1u << 3);
                break;
            case Hide::InactiveParent:
                parent.SetActive(false);
                break;
            case Hide::DisabledRenderer:
                sprite.SetEnabled(false);
                break;
            case Hide::Transparent:
                sprite.color.a = 0;
                break;
            case Hide::BehindCamera:
                sprite.GetTransform().localPosition.z = -20;
                break;
            case Hide::NoSprite:
                sprite.sprite = nullptr;
                break;
        }
        cam.Render();
        EXPECT_TRUE(Near(PixelOf(cam.targetTexture, 10, 10), kGrey)) << static_cast<int>(hide);
    }
}

TEST_F(RenderPipelineTest, BlendsInPremultipliedSpace) {
    camera.backgroundColor = Color::Black();
    scene.AddSprite(SolidSprite(40, 100, Color::White()), {-0.6f, 0, 0}).color = {1, 1, 1, 0.5f};
    scene.AddSprite(SolidSprite(40, 100, Color::White()), {0, 0, 0}).color = {1, 0.5f, 0, 1};
    // A half-transparent picture, drawn half transparent, over a transparent target.
    auto& glass = scene.AddSprite(SolidSprite(40, 100, Color{0, 1, 0, 0.5f}), {0.6f, 0, 0});
    glass.color.a = 0.5f;
    camera.rect = {0, 0, 1, 1};
    camera.Render();
    EXPECT_TRUE(Near(At(20, 50), {0.5f, 0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(At(50, 50), {1, 0.5f, 0, 1}));
    camera.backgroundColor = Color::Clear();
    camera.Render();
    EXPECT_TRUE(Near(At(80, 50), {0, 1, 0, 0.25f}, 3.0f / 255));
}

TEST_F(RenderPipelineTest, ClearsOnlyItsViewportAndOnlyWhenAsked) {
    camera.targetTexture->Clear(kBlue);
    camera.rect = {0, 0, 0.5f, 1};
    camera.Render();
    EXPECT_TRUE(Near(At(25, 50), kGrey));
    EXPECT_TRUE(Near(At(75, 50), kBlue));

    camera.targetTexture->Clear(kBlue);
    camera.clearFlags = CameraClearFlags::Nothing;
    camera.Render();
    EXPECT_TRUE(Near(At(25, 50), kBlue));
}

TEST_F(RenderPipelineTest, MasksClipInsideAndOutsideWithinTheirRange) {
    // The mask covers the left half of the view.
    auto& maskObject = scene.Kept().CreateObject("Mask");
    maskObject.GetTransform().localPosition = {-0.5f, 0, 0};
    auto& mask = maskObject.AddComponent<SpriteMask>();
    mask.sprite = SolidSprite(100, 200, Color::White());
    mask.isCustomRangeActive = true;
    mask.backSortingOrder = 0;
    mask.frontSortingOrder = 5;

    struct Case {
        SpriteMaskInteraction interaction;
        int order;
        bool leftShows, rightShows;
    };
    const Case cases[] = {
        {SpriteMaskInteraction::None, 3, true, true},
        {SpriteMaskInteraction::VisibleInsideMask, 3, true, false},
        {SpriteMaskInteraction::VisibleOutsideMask, 3, false, true},
        {SpriteMaskInteraction::VisibleInsideMask, 5, true,
         false},  // the front end is inside the range
        {SpriteMaskInteraction::VisibleInsideMask, 0, false,
         false},  // the back end is not: no mask, nothing inside
        {SpriteMaskInteraction::VisibleOutsideMask, 6, true, true},
    };
    auto& sprite = scene.AddSprite(SolidSprite(200, 200, kRed), {0, 0, 0});  // the whole view
    for (const auto& c : cases) {
        sprite.maskInteraction = c.interaction;
        sprite.sortingOrder = c.order;
        camera.Render();
        EXPECT_EQ(Near(At(20, 50), kRed), c.leftShows)
            << int(c.interaction) << " order " << c.order;
        EXPECT_EQ(Near(At(80, 50), kRed), c.rightShows)
            << int(c.interaction) << " order " << c.order;
    }

    // A mask that is switched off clips nothing any more.
    mask.SetEnabled(false);
    sprite.maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
    sprite.sortingOrder = 3;
    camera.Render();
    EXPECT_TRUE(Near(At(20, 50), kRed));
}

TEST_F(RenderPipelineTest, StronglyMinifiedSpritesAverageTheirPixels) {
    // One-pixel checks shown at a ninth of their size: grey, not a moiré of black and white.
    std::vector<Color32> checks;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x)
            checks.push_back((x + y) % 2 ? Color32{255, 255, 255, 255} : Color32{0, 0, 0, 255});
    auto& sprite =
        scene.AddSprite(Sprite::Create(Texture::FromPixels32(400, 400, checks)), {0, 0, 0});
    sprite.GetTransform().localScale = {2.0f / 9, 2.0f / 9, 1};  // 9 texels a pixel
    camera.Render();
    for (int x = 30; x < 70; x += 3) {
        Color c = At(x, 47);
        EXPECT_NEAR(c.r, 0.5f, 0.06f) << x;
    }
}

TEST_F(RenderPipelineTest, SpriteOfPartOfATextureNeverShowsItsNeighbours) {
    // Red on the left half, blue on the right; the sprite is the red half, magnified.
    std::vector<Color32> pixels;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            pixels.push_back(x < 2 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255});
    auto& sprite = scene.AddSprite(
        Sprite::Create(Texture::FromPixels32(4, 2, pixels), Rect{0, 0, 2, 2}), {0, 0, 0});
    sprite.GetTransform().localScale = {50, 50, 1};  // 2 texels over 50 pixels
    camera.Render();
    for (int x = 26; x < 75; ++x)
        EXPECT_LT(At(x, 50).b, 0.01f) << x;
}

TEST_F(RenderPipelineTest, PerspectiveCameraScalesWithDistance) {
    camera.orthographic = false;
    camera.fieldOfView = 90;                                  // 20 units across at a distance of 10
    scene.AddSprite(SolidSprite(400, 400, kRed), {0, 0, 0});  // 4 units: a fifth of the view
    scene.AddSprite(SolidSprite(400, 400, kBlue), {-7, 0, 10});  // twice as far: half as big
    camera.Render();
    EXPECT_TRUE(Near(At(50, 50), kRed));
    EXPECT_TRUE(Near(At(58, 50), kRed));  // 20 pixels: 40..59
    EXPECT_TRUE(Near(At(62, 50), kGrey));
    // The far one: centre at -7 / 20 * 50 + 50 = 32.5, 5 pixels each way.
    EXPECT_TRUE(Near(At(29, 50), kBlue));
    EXPECT_TRUE(Near(At(36, 50), kBlue));
    EXPECT_TRUE(Near(At(26, 50), kGrey));
}

TEST(RenderFrame, EnabledCamerasDrawEachFrameInDepthOrder) {
    RenderScene scene;
    Graphics graphics(scene.engine, 40, 20);
    auto camera = [&](const char* name, float depth, Rect rect, Color background) -> Camera& {
        auto& c = scene.Kept().CreateObject(name).AddComponent<Camera>();
        c.depth = depth;
        c.rect = rect;
        c.backgroundColor = background;
        return c;
    };
    Camera& whole = camera("Whole", 0, {0, 0, 1, 1}, kRed);
    Camera& right = camera("Right", 1, {0.5f, 0, 0.5f, 1}, kBlue);
    Camera& offScreen = camera("OffScreen", -5, {0, 0, 1, 1}, kGrey);
    offScreen.targetTexture = RenderTarget::Create(8, 8);

    EXPECT_TRUE(graphics.GetScreen().EncodePNG().empty());  // nothing drawn yet
    scene.engine.Step();
    Texture& screen = *graphics.GetScreen().GetTexture();
    EXPECT_TRUE(Near(screen.GetPixel(5, 10), kRed));
    EXPECT_TRUE(Near(screen.GetPixel(35, 10), kBlue));
    EXPECT_TRUE(Near(offScreen.targetTexture->GetTexture()->GetPixel(4, 4), kGrey));

    right.depth = -1;  // now drawn first, and covered
    scene.engine.Step();
    EXPECT_TRUE(Near(screen.GetPixel(35, 10), kRed));

    // A disabled camera is left out of frames but still renders on demand.
    whole.SetEnabled(false);
    right.SetEnabled(false);
    scene.engine.Step();
    EXPECT_TRUE(Near(screen.GetPixel(5, 10), Color::Black()));
    whole.Render();
    EXPECT_TRUE(Near(screen.GetPixel(5, 10), kRed));

    auto png = graphics.GetScreen().EncodePNG();
    auto decoded = ImageCodec::Decode(png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->GetWidth(), 40);
    EXPECT_EQ(graphics.GetScreen().GetFrameCount(), 3);
}

TEST(RenderTarget, ReadsBackRectanglesFromTheBottomLeft) {
    auto target = RenderTarget::Create(4, 3);
    target->GetTexture()->SetPixel(1, 0, Color{1, 0, 0, 1});
    target->GetTexture()->SetPixel(3, 2, Color{0, 0, 1, 1});
    auto corner = target->ReadPixels({1, 0, 3, 3});
    ASSERT_TRUE(corner);
    EXPECT_EQ(corner->GetWidth(), 3);
    EXPECT_TRUE(Near(corner->GetPixel(0, 0), Color{1, 0, 0, 1}));
    EXPECT_TRUE(Near(corner->GetPixel(2, 2), Color{0, 0, 1, 1}));
    LogCapture log;
    EXPECT_FALSE(target->ReadPixels({4, 0, 2, 2}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);

    target->Release();
    EXPECT_FALSE(target->IsCreated());
    EXPECT_TRUE(Near(target->GetTexture()->GetPixel(1, 0), Color::Clear()));
}

}  // namespace
}  // namespace tollavex
