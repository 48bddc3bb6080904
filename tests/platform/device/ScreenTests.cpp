#include "platform/device/Screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/device/ScreenRect.h"

namespace tollavex {
namespace {

TEST(ScreenRectTest, ParsesFourNonNegativeWholeNumbers) {
    struct Case {
        std::string text;
        std::optional<ScreenRect> expected;
    };
    const Case cases[] = {
        {"0,0,1080,1800", ScreenRect{0, 0, 1080, 1800}},
        {"12,34,56,78", ScreenRect{12, 34, 56, 78}},
        {"1,2,3", std::nullopt},
        {"1,2,3,4,5", std::nullopt},
        {"1,2,3,4,", std::nullopt},
        {" 1,2,3,4", std::nullopt},
        {"1, 2,3,4", std::nullopt},
        {"-1,0,10,10", std::nullopt},
        {"+1,0,10,10", std::nullopt},
        {"1.5,0,10,10", std::nullopt},
        {"0,0,99999999999,10", std::nullopt},
        {"a,b,c,d", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenRect::Parse(c.text), c.expected) << c.text;
}

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, SafeAreaIsTheSimulatedAreaClippedToTheScreen) {
    Screen::SetSize(1080, 1920);
    struct Case {
        std::optional<ScreenRect> simulated;
        ScreenRect expected;
    };
    const Case cases[] = {
        {std::nullopt, {0, 0, 1080, 1920}},
        {ScreenRect{0, 0, 1080, 1800}, {0, 0, 1080, 1800}},
        // Larger than a window made smaller since.
        {ScreenRect{40, 60, 2000, 3000}, {40, 60, 1040, 1860}},
        // Nowhere on the screen: the whole screen is safe.
        {ScreenRect{2000, 0, 100, 100}, {0, 0, 1080, 1920}},
        {ScreenRect{0, 0, 0, 0}, {0, 0, 1080, 1920}},
    };
    for (const auto& c : cases) {
        Screen::SetSimulatedSafeArea(c.simulated);
        EXPECT_EQ(Screen::SafeArea(), c.expected);
    }
}

TEST_F(ScreenTest, SafeAreaFollowsTheScreenSize) {
    Screen::SetSize(540, 960);
    EXPECT_EQ(Screen::SafeArea(), (ScreenRect{0, 0, 540, 960}));
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

}  // namespace
}  // namespace tollavex
