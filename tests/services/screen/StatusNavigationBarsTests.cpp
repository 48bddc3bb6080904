#include "services/screen/StatusNavigationBars.h"

#include <gtest/gtest.h>

#include "platform/device/RecordedWindow.h"

namespace tollavex {
namespace {

using Bars = StatusNavigationBars;
using States = Bars::States;
using TextColor = Bars::StatusBarTextColor;

constexpr int32_t kBlack = -16777216;  // 0xFF000000 as the window takes it

class StatusNavigationBarsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Bars::Reset();
        window.Reset();
    }
    void TearDown() override {
        Bars::Reset();
        window.Reset();
    }

    RecordedWindow& window = RecordedWindow::Current();
};

TEST_F(StatusNavigationBarsTest, FirstUseSendsTheColoursButNoUnchangedFlags) {
    EXPECT_EQ(Bars::GetStatusBarState(), States::Unknown);
    EXPECT_EQ(window.SetColorCalls(), 2);
    EXPECT_EQ(window.StatusBarColor(), kBlack);
    EXPECT_EQ(window.NavigationBarColor(), kBlack);
    EXPECT_EQ(window.SetFlagsCalls(), 0);
    EXPECT_EQ(window.SetSystemUiVisibilityCalls(), 0);
}

TEST_F(StatusNavigationBarsTest, SettingsAddUpToTheWindowAndVisibilityFlags) {
    struct Case {
        States status;
        States navigation;
        TextColor textColor;
        bool dimmed;
        int32_t windowFlags;
        int32_t visibility;
    };
    const Case cases[] = {
        {States::Visible, States::Unknown, TextColor::Default, false, 0x800, 0},
        {States::VisibleOverContent, States::Unknown, TextColor::Default, false, 0x900, 1024},
        {States::TranslucentOverContent, States::Unknown, TextColor::Default, false, 0x4000900,
         1024},
        {States::Hidden, States::Unknown, TextColor::Default, false, 1280, 0},
        {States::Unknown, States::Visible, TextColor::Default, false, 0, 256},
        {States::Unknown, States::VisibleOverContent, TextColor::Default, false, 0, 768},
        {States::Unknown, States::TranslucentOverContent, TextColor::Default, false, 0x8000000,
         768},
        {States::Unknown, States::Hidden, TextColor::Default, false, 0, 5894},
        {States::Visible, States::Visible, TextColor::LightStatusBar, true, 0x800, 8449},
        {States::TranslucentOverContent, States::TranslucentOverContent, TextColor::Default, false,
         0xC000900, 1792},
        // Both rows add LAYOUT_FULLSCREEN: it is set once, not carried into IMMERSIVE.
        {States::VisibleOverContent, States::Hidden, TextColor::Default, false, 0x900, 5894},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << static_cast<int>(c.status)
                                        << ", navigation " << static_cast<int>(c.navigation));
        Bars::Reset();
        window.Reset();
        Bars::SetStatusBarState(c.status);
        Bars::SetNavigationBarState(c.navigation);
        Bars::SetStatusBarTextColor(c.textColor);
        Bars::SetDimmed(c.dimmed);
        EXPECT_EQ(window.Flags(), c.windowFlags);
        EXPECT_EQ(window.SystemUiVisibility(), c.visibility);
    }
}

TEST_F(StatusNavigationBarsTest, OnlyChangedValuesReachTheWindow) {
    Bars::SetStatusBarState(States::Hidden);
    Bars::SetStatusBarState(States::Hidden);
    EXPECT_EQ(window.SetFlagsCalls(), 1);
    EXPECT_EQ(window.Flags(), 1280);

    // A new setting whose flags are all visibility flags leaves the window flags unsent.
    window.SetOnSystemUiVisibilityChangeListener([](int32_t) {});
    Bars::SetNavigationBarState(States::Hidden);
    EXPECT_EQ(window.SetFlagsCalls(), 1);
    EXPECT_EQ(window.SetSystemUiVisibilityCalls(), 1);
    EXPECT_EQ(window.SystemUiVisibility(), 0x1706);
    EXPECT_FALSE(window.HasSystemUiVisibilityListener());
}

TEST_F(StatusNavigationBarsTest, AColouredBarSendsBothColoursAndDrawsTheBackgrounds) {
    Bars::GetStatusBarColor();  // first use sends the starting colours
    const int colourCallsAtStart = window.SetColorCalls();
    Bars::SetStatusBarColor(0xFF2196F3u);
    EXPECT_EQ(window.SetColorCalls(), colourCallsAtStart + 2);
    EXPECT_EQ(window.StatusBarColor(), static_cast<int32_t>(0xFF2196F3u));
    EXPECT_EQ(window.NavigationBarColor(), kBlack);
    EXPECT_EQ(window.Flags(), Bars::WINDOW_FLAG_DRAWS_SYSTEM_BAR_BACKGROUNDS);
    EXPECT_LT(window.Flags(), 0);

    Bars::SetStatusBarColor(Bars::DEFAULT_BACKGROUND_COLOR);
    EXPECT_EQ(window.Flags(), 0);
    EXPECT_EQ(window.StatusBarColor(), kBlack);
}

TEST_F(StatusNavigationBarsTest, HidingATranslucentStatusBarKeepsItTranslucent) {
    Bars::SetStatusBarState(States::TranslucentOverContent);
    Bars::SetStatusBarState(States::Hidden);
    EXPECT_EQ(window.Flags(), Bars::WINDOW_FLAG_FULLSCREEN | Bars::WINDOW_FLAG_LAYOUT_IN_SCREEN |
                                  Bars::WINDOW_FLAG_TRANSLUCENT_STATUS);

    Bars::SetStatusBarState(States::Visible);
    Bars::SetStatusBarState(States::Hidden);
    EXPECT_EQ(window.Flags(), 1280);
}

}  // namespace
}  // namespace tollavex
