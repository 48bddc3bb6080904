#include "teams/pitch/PitchStyles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace tollavex {
namespace {

// A fifth of the full size keeps the checks quick; the geometry scales with the picture.
constexpr int WIDTH = PITCH_WIDTH / 5;
constexpr int HEIGHT = PITCH_HEIGHT / 5;

bool IsLine(Color c) {
    return c.r > 0.75f && c.g > 0.75f && c.b > 0.7f;
}
bool IsGrass(Color c) {
    return c.g > c.r && c.g > c.b && !IsLine(c);
}
// Small marks (the spots) cover a pixel only partly at small sizes: look one pixel around.
bool LineNear(const Texture& t, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (IsLine(t.GetPixel(x + dx, y + dy)))
                return true;
    return false;
}

TEST(PitchStylesTest, OffersAtLeastFourLooksWithStableDistinctIds) {
    const auto& styles = PitchStyles();
    ASSERT_GE(styles.size(), 4u);
    std::set<std::string> ids, names;
    for (const PitchStyle& style : styles) {
        EXPECT_FALSE(style.id.empty());
        EXPECT_FALSE(style.name.empty());
        ids.insert(style.id);
        names.insert(style.name);
    }
    EXPECT_EQ(ids.size(), styles.size());
    EXPECT_EQ(names.size(), styles.size());
    // Teams store the index: the first looks must never move.
    EXPECT_EQ(styles[0].id, "classic");
    EXPECT_EQ(styles[1].id, "night");
}

TEST(PitchStylesTest, EveryLookIsAnOpaquePortraitPitchWithItsMarkings) {
    for (const PitchStyle& style : PitchStyles()) {
        SCOPED_TRACE(style.id);
        const auto pitch = DrawPitch(style.id, WIDTH, HEIGHT);
        ASSERT_NE(pitch, nullptr);
        EXPECT_EQ(pitch->name, style.id);
        EXPECT_EQ(pitch->GetWidth(), WIDTH);
        EXPECT_EQ(pitch->GetHeight(), HEIGHT);
        for (const Color32& pixel : pitch->GetPixels32())
            ASSERT_EQ(pixel.a, 255);

        const int cx = WIDTH / 2, cy = HEIGHT / 2;
        // Halfway line and centre spot, and grass in each half between the boxes.
        EXPECT_TRUE(IsLine(pitch->GetPixel(cx, cy)));
        EXPECT_TRUE(IsLine(pitch->GetPixel(WIDTH / 4, cy)));
        EXPECT_TRUE(IsGrass(pitch->GetPixel(WIDTH / 4, HEIGHT / 3)));
        EXPECT_TRUE(IsGrass(pitch->GetPixel(WIDTH / 4, HEIGHT * 2 / 3)));
        // Both penalty spots: 11 m in from the goal lines, on the centre line.
        const double scale = std::min(WIDTH * 0.88 / 68, HEIGHT * 0.92 / 109);
        const double goalLine = (HEIGHT - 105 * scale) / 2;
        for (double y : {goalLine + 11 * scale, HEIGHT - goalLine - 11 * scale}) {
            EXPECT_TRUE(LineNear(*pitch, cx, static_cast<int>(y))) << y;
        }
    }
}

TEST(PitchStylesTest, LooksDifferFromEachOtherAndRepeatExactly) {
    std::set<std::vector<uint8_t>> seen;
    for (const PitchStyle& style : PitchStyles()) {
        const auto first = DrawPitch(style.id, WIDTH, HEIGHT);
        const auto second = DrawPitch(style.id, WIDTH, HEIGHT);
        ASSERT_NE(first, nullptr);
        const auto* a = first->GetData();
        const auto* b = second->GetData();
        const size_t bytes = static_cast<size_t>(first->GetStride()) * HEIGHT;
        EXPECT_TRUE(std::equal(a, a + bytes, b)) << style.id << " is not repeatable";
        EXPECT_TRUE(seen.emplace(a, a + bytes).second) << style.id << " looks like another";
    }
}

TEST(PitchStylesTest, SpritesComeInListOrderAtFullSize) {
    const auto sprites = CreatePitchSprites();
    ASSERT_EQ(sprites.size(), PitchStyles().size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i]->name, PitchStyles()[i].id);
        EXPECT_EQ(sprites[i]->GetTexture()->GetWidth(), PITCH_WIDTH);
        EXPECT_EQ(sprites[i]->GetTexture()->GetHeight(), PITCH_HEIGHT);
    }
}

TEST(PitchStylesTest, UnknownLooksAndImpossibleSizesGiveNone) {
    LogCapture log;
    EXPECT_EQ(DrawPitch("moon", WIDTH, HEIGHT), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moon"));
    EXPECT_EQ(DrawPitch("classic", 0, HEIGHT), nullptr);
}

}  // namespace
}  // namespace tollavex
