#include <gtest/gtest.h>

#include <vector>

#include "platform/render/PhotoCompositorMaterial.h"
#include "platform/render/RenderTestKit.h"

namespace tollavex {
namespace {

using namespace rendertest;

const Color kOrange{1, 0.5f, 0, 1};

// A mask whose left half is `left` and right half `right`, in red and in alpha.
std::shared_ptr<Texture> SplitMask(int width, int height, uint8_t left, uint8_t right) {
    std::vector<Color32> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t v = x < width / 2 ? left : right;
            pixels.push_back({v, 0, 0, v});
        }
    return Texture::FromPixels32(width, height, pixels);
}

TEST(RenderMaterial, PhotoCompositorTakesAlphaFromTheMaskAndKeepsTheColour) {
    auto photo = SolidTexture(8, 4, kOrange);
    PhotoCompositorMaterial compositor;
    EXPECT_TRUE(Near(compositor.Apply(*photo)->GetPixel(7, 0), kOrange));  // no mask: unchanged

    for (auto channel :
         {PhotoCompositorMaterial::MaskChannel::Red, PhotoCompositorMaterial::MaskChannel::Alpha}) {
        compositor.SetMask(SplitMask(2, 1, 255, 64), channel);  // smaller than the photo: stretched
        auto out = compositor.Apply(*photo);
        ASSERT_TRUE(out);
        ASSERT_EQ(out->GetWidth(), 8);
        EXPECT_TRUE(Near(out->GetPixel(0, 2), kOrange));
        Color faint = out->GetPixel(7, 2);
        EXPECT_NEAR(faint.a, 64 / 255.0f, 0.02f);
        EXPECT_NEAR(faint.g, 0.5f, 0.03f);  // straight colour survives the premultiplication
    }
}

TEST(RenderMaterial, SpritesRedrawWhenTheirMaterialOrPixelsChange) {
    RenderScene scene;
    Camera& camera = scene.AddCamera(20, 20, 1);
    auto texture = SolidTexture(200, 200, kOrange);
    auto& sprite = scene.AddSprite(Sprite::Create(texture), {0, 0, 0});
    auto compositor = std::make_shared<PhotoCompositorMaterial>();
    compositor->SetMask(SplitMask(4, 4, 255, 0));
    sprite.SetMaterial(compositor);
    auto at = [&](int x) { return PixelOf(camera.targetTexture, x, 10); };

    camera.Render();
    EXPECT_TRUE(Near(at(5), kOrange));
    EXPECT_TRUE(Near(at(15), Color::Clear()));

    compositor->SetMask(SplitMask(4, 4, 0, 255));
    camera.Render();
    EXPECT_TRUE(Near(at(5), Color::Clear()));
    EXPECT_TRUE(Near(at(15), kOrange));

    compositor->color = {1, 1, 1, 0.5f};  // material colour tints its output too
    camera.Render();
    EXPECT_NEAR(at(15).a, 0.5f, 0.01f);

    sprite.SetMaterial(nullptr);
    sprite.color = {0, 1, 1, 1};  // tinted: green stays, red goes
    texture->Fill(Color::White());
    camera.Render();
    EXPECT_TRUE(Near(at(5), Color{0, 1, 1, 1}));
    texture->Fill(Color{1, 0, 1, 1});
    camera.Render();
    EXPECT_TRUE(Near(at(5), Color{0, 0, 1, 1}));
}

TEST(RenderMaterial, BlitStretchesTheSourceThroughTheMaterialOverTheTarget) {
    auto target = RenderTarget::Create(16, 8);
    target->Clear(Color{0, 0, 1, 1});
    PhotoCompositorMaterial compositor;
    compositor.SetMask(SplitMask(2, 2, 255, 0));
    target->Blit(*SolidTexture(4, 4, kOrange), &compositor);
    // Every pixel replaced: opaque orange on the left, transparent (not blue) on the right.
    EXPECT_TRUE(Near(target->GetTexture()->GetPixel(1, 4), kOrange));
    EXPECT_TRUE(Near(target->GetTexture()->GetPixel(14, 4), Color::Clear()));
}

}  // namespace
}  // namespace tollavex
