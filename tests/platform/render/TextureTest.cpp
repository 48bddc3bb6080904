#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Texture.h"

namespace tollavex {
namespace {

TEST(Texture, PixelsAreAddressedFromTheBottomLeftAndStoredPremultiplied) {
    const Color32 red{255, 0, 0, 255}, halfGreen{0, 255, 0, 128}, blue{0, 0, 255, 255},
        clear{0, 0, 0, 0};
    std::vector<Color32> pixels{red, halfGreen, blue, clear};  // bottom row first
    auto t = Texture::FromPixels32(2, 2, pixels);
    ASSERT_TRUE(t);

    EXPECT_EQ(t->GetPixel32(0, 0), red);
    EXPECT_EQ(t->GetPixel32(1, 0), halfGreen);
    EXPECT_EQ(t->GetPixel32(0, 1), blue);
    EXPECT_EQ(t->GetPixels32(), pixels);
    // Cairo's memory: the top row (y = 1) comes first, colour premultiplied.
    const auto* top = reinterpret_cast<const uint32_t*>(t->GetData());
    const auto* bottom = reinterpret_cast<const uint32_t*>(t->GetData() + t->GetStride());
    EXPECT_EQ(top[0], 0xFF0000FFu);
    EXPECT_EQ(bottom[1], 0x80008000u);
    // Reads outside clamp to the edge.
    EXPECT_EQ(t->GetPixel32(-5, 9), blue);
}

TEST(Texture, RefusesSizesAndPixelCountsThatDoNotFit) {
    LogCapture log;
    EXPECT_FALSE(Texture::Create(0, 4));
    EXPECT_FALSE(Texture::Create(4, -1));
    EXPECT_FALSE(Texture::Create(Texture::MAX_SIZE + 1, 1));
    std::vector<Color32> three(3);
    EXPECT_FALSE(Texture::FromPixels32(2, 2, three));
    auto t = Texture::Create(2, 2);
    EXPECT_FALSE(t->SetPixels32(three));
    EXPECT_EQ(log.Count(LogLevel::Error), 5u);
}

TEST(Texture, CropAndCopyClipToBothPictures) {
    // Pixel value encodes its position: red = x * 10, green = y * 10.
    std::vector<Color32> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            pixels.push_back({uint8_t(x * 10), uint8_t(y * 10), 0, 255});
    auto source = Texture::FromPixels32(5, 4, pixels);

    struct Case {
        RectInt rect;
        int destX, destY;
        // Destination pixel (3x3, cleared) that should hold source pixel (sx, sy); -1: untouched.
        int checkX, checkY, sx, sy;
    };
    const Case cases[] = {
        {{1, 1, 2, 2}, 0, 0, 0, 0, 1, 1},   {{1, 1, 2, 2}, 0, 0, 1, 1, 2, 2},
        {{-2, 0, 4, 1}, 0, 0, 2, 0, 0, 0},   // clipped at the source's left edge: shifts right
        {{3, 2, 5, 5}, 1, 1, 2, 2, 4, 3},    // clipped at both pictures' far edges
        {{0, 0, 2, 2}, 2, 2, 1, 1, -1, -1},  // lands mostly outside: the rest stays clear
    };
    for (const auto& c : cases) {
        auto dest = Texture::Create(3, 3);
        dest->CopyPixels(*source, c.rect, c.destX, c.destY);
        Color32 expected =
            c.sx < 0 ? Color32{} : Color32{uint8_t(c.sx * 10), uint8_t(c.sy * 10), 0, 255};
        EXPECT_EQ(dest->GetPixel32(c.checkX, c.checkY), expected) << c.rect.x << "," << c.rect.y;
    }

    auto crop = source->Crop({3, 2, 10, 10});
    ASSERT_TRUE(crop);
    EXPECT_EQ(crop->GetWidth(), 2);
    EXPECT_EQ(crop->GetHeight(), 2);
    EXPECT_EQ(crop->GetPixel32(1, 1), (Color32{40, 30, 0, 255}));
    LogCapture log;
    EXPECT_FALSE(source->Crop({5, 0, 2, 2}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(Texture, MipLevelsAverageWithoutDarkFringesAndFollowChanges) {
    // One opaque red pixel among transparent ones (whose stored colour is also black).
    auto t = Texture::FromPixels32(
        2, 2, std::vector<Color32>{{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}});
    cairo_surface_t* level1 = t->GetMipSurface(1);
    ASSERT_EQ(cairo_image_surface_get_width(level1), 1);
    Color32 averaged =
        StraightColor(*reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(level1)));
    // A quarter covered, and still pure red rather than red darkened by the transparent black.
    EXPECT_EQ(averaged.r, 255);
    EXPECT_NEAR(averaged.a, 64, 1);
    EXPECT_EQ(t->GetMipSurface(9), level1);  // past the 1-pixel level
    EXPECT_EQ(t->GetMipSurface(0), t->GetSurface());

    t->SetPixel(1, 1, Color{0, 0, 1, 1});
    cairo_surface_t* rebuilt = t->GetMipSurface(1);
    Color32 after =
        StraightColor(*reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(rebuilt)));
    EXPECT_NEAR(after.a, 128, 1);
    EXPECT_GT(after.b, 100);
}

}  // namespace
}  // namespace tollavex
