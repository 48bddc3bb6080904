#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "input/sceneutils/ColorUtils.h"
#include "input/sceneutils/HtmlColorNames.h"

namespace tollavex {
namespace {

TEST(ColorUtilsTest, ToRGBAStringRoundsAndClamps) {
    struct Case {
        Color color;
        const char* expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const auto& c : std::vector<Case>{{{1, 0, 0, 1}, "#FF0000FF"},
                                           {{0.5f, 0.2f, 1.0f / 255, 0},
                                            "#803301"
                                            "00"},
                                           {{-1, 2, nan, 0.999f}, "#00FF00FF"},
                                           {Color::FromBytes(0xAB, 0xCD, 0xEF, 0x12), "#ABCDEF12"}})
        EXPECT_EQ(ColorUtils::ColorToRGBAString(c.color), c.expected);
}

TEST(ColorUtilsTest, ParsesHexFormsAndColourNames) {
    struct Case {
        const char* text;
        Color expected;
    };
    for (const auto& c : std::vector<Case>{
             {"#F00", {1, 0, 0, 1}},
             {"#1a2B3c", Color::FromBytes(0x1A, 0x2B, 0x3C)},
             {"#FF000080", Color::FromBytes(255, 0, 0, 128)},
             {"#fa8", Color::FromBytes(0xFF, 0xAA, 0x88)},
             {"red", {1, 0, 0, 1}},
             {"CornflowerBlue", Color::FromBytes(0x64, 0x95, 0xED)},
             {"yellowgreen", Color::FromBytes(0x9A, 0xCD, 0x32)},
             {"aliceblue", Color::FromBytes(0xF0, 0xF8, 0xFF)},
             {"transparent", {0, 0, 0, 0}},
         }) {
        auto parsed = ColorUtils::TryParseHtmlColor(c.text);
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_TRUE(ColorUtils::AreColorsTheSame(*parsed, c.expected)) << c.text;
        EXPECT_EQ(ColorUtils::ColorFromRGBAString(c.text), *parsed);
    }
    EXPECT_EQ(HtmlColorNames::Count(), 149u);
}

TEST(ColorUtilsTest, UnparsableTextGivesTransparentBlack) {
    std::string embeddedNul = "#FF0000";
    embeddedNul[3] = '\0';
    for (std::string_view text :
         {std::string_view(""), std::string_view("#"), std::string_view("#12"),
          std::string_view("#1234"), std::string_view("#12345G"), std::string_view("#1234567"),
          std::string_view("#FF0000FF00"), std::string_view("FF0000"), std::string_view("red "),
          std::string_view("notacolour"), std::string_view("lightgoldenrodyellowish"),
          std::string_view(embeddedNul)}) {
        EXPECT_FALSE(ColorUtils::TryParseHtmlColor(text)) << text;
        EXPECT_EQ(ColorUtils::ColorFromRGBAString(text), Color::Clear()) << text;
    }
}

TEST(ColorUtilsTest, StringRoundTripKeepsTheBytes) {
    const Color color = Color::FromBytes(1, 127, 128, 254);
    EXPECT_EQ(ColorUtils::ColorFromRGBAString(ColorUtils::ColorToRGBAString(color)), color);
}

TEST(ColorUtilsTest, ColoursCompareAtEightBitPrecision) {
    struct Case {
        Color c1, c2;
        int precision;
        bool same;
    };
    const Color base = Color::FromBytes(100, 100, 100, 100);
    for (const auto& c : std::vector<Case>{
             {base, {base.r + 0.001f, base.g, base.b, base.a}, 0, true},  // same bytes
             {base, Color::FromBytes(101, 100, 100, 100), 0, false},
             {base, Color::FromBytes(101, 99, 100, 101), 1, true},
             {base, Color::FromBytes(100, 100, 100, 102), 1, false},  // alpha counts
         })
        EXPECT_EQ(ColorUtils::AreColorsTheSame(c.c1, c.c2, c.precision), c.same)
            << ColorUtils::ColorToRGBAString(c.c2);
}

TEST(ColorUtilsTest, ColourArraysNeedBothAndEqualLengths) {
    const std::vector<Color> two{Color::White(), Color::Black()};
    const std::vector<Color> nearlyTwo{Color::White(), Color::FromBytes(1, 0, 0)};
    const std::vector<Color> one{Color::White()};
    const std::vector<Color> none;
    EXPECT_TRUE(ColorUtils::AreColorArraysTheSame(&two, &nearlyTwo, 1));
    EXPECT_FALSE(ColorUtils::AreColorArraysTheSame(&two, &nearlyTwo, 0));
    EXPECT_FALSE(ColorUtils::AreColorArraysTheSame(&two, &one, 1));
    EXPECT_FALSE(ColorUtils::AreColorArraysTheSame(&two, nullptr, 1));
    EXPECT_FALSE(ColorUtils::AreColorArraysTheSame(nullptr, nullptr, 1));
    EXPECT_TRUE(ColorUtils::AreColorArraysTheSame(&none, &none, 0));
}

}  // namespace
}  // namespace tollavex
