#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "cards/pictures/PictureFixtures.h"
#include "cards/pictures/TextureUtils.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {
namespace {

using picturetest::PictureFromMap;
using picturetest::PositionColor;

struct TrimCase {
    const char* what;
    std::vector<std::string_view> map;  // top row first
    float minAlpha;
    RectInt expected;
};

TEST(TextureUtilsTrim, RectangleHoldsEveryVisiblePixelCountedFromTheBottomLeft) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<TrimCase> cases{
        {"fully opaque: the whole picture", {"####", "####", "####"}, 0.5f, {0, 0, 4, 3}},
        {"one pixel: 1 x 1", {"....", "..#.", "...."}, 0.5f, {2, 1, 1, 1}},
        {"rows count upward", {".....", ".#...", "...#.", ".....", "....."}, 0.5f, {1, 2, 3, 2}},
        {"top row and last column", {"...#", "....", ".#..", "...."}, 0.5f, {1, 1, 3, 3}},
        {"both ends of one row", {".#..#."}, 0.5f, {1, 0, 4, 1}},
        {"half alpha counts above 0.5", {".+..", "..#."}, 0.5f, {1, 0, 2, 2}},
        {"alpha equal to the threshold counts", {".+..", "..#."}, 128 / 255.0f, {1, 0, 2, 2}},
        {"half alpha below 0.6", {".+..", "..#."}, 0.6f, {2, 0, 1, 1}},
        {"threshold 0 keeps everything", {".+..", "..#."}, 0.0f, {0, 0, 4, 2}},
        {"nothing visible: the whole picture", {"...", "..."}, 0.1f, {0, 0, 3, 2}},
        {"threshold above 1: the whole picture", {".+..", "..#."}, 1.5f, {0, 0, 4, 2}},
        {"threshold not a number: the whole picture", {".+..", "..#."}, nan, {0, 0, 4, 2}},
    };
    for (const auto& c : cases) {
        auto picture = PictureFromMap(c.map);
        ASSERT_TRUE(picture) << c.what;
        EXPECT_EQ(TextureUtils::GetTrimmedTextureRect(*picture, c.minAlpha), c.expected) << c.what;
    }
}

TEST(TextureUtilsTrim, TrimmedTextureHoldsTheBlockOfPixels) {
    auto picture = PictureFromMap({".....", ".#...", "...+.", ".....", "....."});
    auto trimmed = TextureUtils::GetTrimmedTexture(*picture, 0.5f);
    ASSERT_TRUE(trimmed);
    ASSERT_EQ(trimmed->GetWidth(), 3);
    ASSERT_EQ(trimmed->GetHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(trimmed->GetRawPixel(x, y), picture->GetRawPixel(x + 1, y + 2))
                << x << "," << y;
    EXPECT_EQ(trimmed->GetPixel32(0, 1), PositionColor(1, 3, 255));
    EXPECT_EQ(trimmed->GetPixel32(2, 0).a, 128);

    // Nothing visible: a copy of the whole picture, not the picture itself.
    auto clear = PictureFromMap({"...", "..."});
    auto whole = TextureUtils::GetTrimmedTexture(*clear, 0.5f);
    ASSERT_TRUE(whole);
    EXPECT_NE(whole.get(), clear.get());
    EXPECT_EQ(whole->GetWidth(), 3);
    EXPECT_EQ(whole->GetHeight(), 2);
}

TEST(TextureUtilsPixelIndex, IndexesRowMajorFromTheBottomRowOrGivesMinusOne) {
    struct Case {
        int x, y, xMax, yMax, expected;
    };
    const int big = 100000;  // big * big overflows int
    for (const auto& c : std::vector<Case>{{3, 2, 10, 5, 23},
                                           {0, 0, 10, 5, 0},
                                           {9, 4, 10, 5, 49},
                                           {10, 0, 10, 5, -1},
                                           {0, 5, 10, 5, -1},
                                           {-1, 0, 10, 5, -1},
                                           {5, -1, 10, 5, -1},
                                           {0, 0, 0, 0, -1},
                                           {0, big - 1, big, big, -1}}) {
        EXPECT_EQ(TextureUtils::GetPixelIndexInGetPixels(c.x, c.y, c.xMax, c.yMax), c.expected)
            << c.x << "," << c.y << " in " << c.xMax << "x" << c.yMax;
    }

    auto picture = PictureFromMap({"#+.", "##+"});
    auto pixels = picture->GetPixels32();
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(pixels[TextureUtils::GetPixelIndexInGetPixels(x, y, 3, 2)],
                      picture->GetPixel32(x, y));
}

TEST(TextureUtilsDuplicate, CopiesEveryPixelIntoAnIndependentPicture) {
    auto source = PictureFromMap({"#+.", ".+#"});
    auto copy = TextureUtils::DuplicateTexture(*source);
    ASSERT_TRUE(copy);
    ASSERT_EQ(copy->GetWidth(), 3);
    ASSERT_EQ(copy->GetHeight(), 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(copy->GetRawPixel(x, y), source->GetRawPixel(x, y));

    copy->Fill(Color::Clear());
    EXPECT_EQ(source->GetPixel32(0, 1), PositionColor(0, 1, 255));
}

// A 5 x 4 target whose opaque pixels carry their position.
std::shared_ptr<RenderTarget> CodedTarget() {
    auto target = RenderTarget::Create(5, 4);
    std::vector<Color32> pixels;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x)
            pixels.push_back(PositionColor(x, y, 255));
    target->GetTexture()->SetPixels32(pixels);
    return target;
}

TEST(TextureUtilsReadBack, ReadsTheRectangleInWholePixelsAndTransparencyOutsideTheTarget) {
    struct Case {
        const char* what;
        Rect rect;
        RectInt pixels;  // what the rectangle truncates to
        bool reachesOutside;
    };
    const std::vector<Case> cases{
        {"inside", {1, 1, 3, 2}, {1, 1, 3, 2}, false},
        {"fractions truncated", {1.9f, 0.5f, 2.7f, 2.2f}, {1, 0, 2, 2}, false},
        {"the whole target", {0, 0, 5, 4}, {0, 0, 5, 4}, false},
        {"over the left edge", {-2, 1, 4, 2}, {-2, 1, 4, 2}, true},
        {"over the top right corner", {3, 2, 4, 4}, {3, 2, 4, 4}, true},
        {"wholly outside", {10, 10, 2, 2}, {10, 10, 2, 2}, true},
    };
    auto target = CodedTarget();
    for (const auto& c : cases) {
        LogCapture log;
        auto picture = TextureUtils::RenderTextureToTexture2D(*target, c.rect);
        ASSERT_TRUE(picture) << c.what;
        ASSERT_EQ(picture->GetWidth(), c.pixels.width) << c.what;
        ASSERT_EQ(picture->GetHeight(), c.pixels.height) << c.what;
        for (int y = 0; y < c.pixels.height; ++y)
            for (int x = 0; x < c.pixels.width; ++x) {
                const int sx = c.pixels.x + x, sy = c.pixels.y + y;
                const bool inside = sx >= 0 && sx < 5 && sy >= 0 && sy < 4;
                EXPECT_EQ(picture->GetPixel32(x, y),
                          inside ? PositionColor(sx, sy, 255) : Color32{})
                    << c.what << " at " << x << "," << y;
            }
        EXPECT_EQ(log.Entries().size(), c.reachesOutside ? 1u : 0u) << c.what;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.reachesOutside ? 1u : 0u) << c.what;
    }
}

TEST(TextureUtilsReadBack, RectangleWithoutWholePixelsGivesNoneAndOneLogLine) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto target = CodedTarget();
    for (Rect rect : {Rect{0, 0, 0, 3}, Rect{0, 0, 2, -1}, Rect{0, 0, 0.9f, 2}, Rect{nan, 0, 2, 2},
                      Rect{0, 0, inf, 2}, Rect{-1e20f, 0, 2, 2}, Rect{0, 0, 2, 1e20f}}) {
        LogCapture log;
        EXPECT_FALSE(TextureUtils::RenderTextureToTexture2D(*target, rect));
        EXPECT_TRUE(TextureUtils::RenderTextureToBytes(*target, rect).empty());
        // One line per call.
        EXPECT_EQ(log.Entries().size(), 2u) << rect.x << " " << rect.width << "x" << rect.height;
    }
}

TEST(TextureUtilsReadBack, WholeTargetIsACopyTakenAtThatMoment) {
    auto target = CodedTarget();
    auto picture = TextureUtils::RenderTextureToTexture2D(*target);
    ASSERT_TRUE(picture);
    target->Clear(Color::White());
    EXPECT_EQ(picture->GetPixels32(), CodedTarget()->GetTexture()->GetPixels32());
}

TEST(TextureUtilsReadBack, BytesArePngOfTheReadBack) {
    auto target = CodedTarget();
    auto whole = ImageCodec::Decode(TextureUtils::RenderTextureToBytes(*target));
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->GetPixels32(), target->GetTexture()->GetPixels32());

    auto part = ImageCodec::Decode(TextureUtils::RenderTextureToBytes(*target, {2, 1, 2, 3}));
    ASSERT_TRUE(part);
    ASSERT_EQ(part->GetWidth(), 2);
    ASSERT_EQ(part->GetHeight(), 3);
    EXPECT_EQ(part->GetPixel32(0, 0), PositionColor(2, 1, 255));
    EXPECT_EQ(part->GetPixel32(1, 2), PositionColor(3, 3, 255));
}

}  // namespace
}  // namespace tollavex
