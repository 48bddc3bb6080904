#include "services/screen/StatusBarManager.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/singleton/Singleton.h"
#include "core/singleton/SingletonEntry.h"
#include "platform/device/FramePacing.h"
#include "platform/device/RecordedWindow.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "services/screen/ScreenUtils.h"
#include "services/screen/StatusNavigationBars.h"
#include "services/screen/TargetFrameRate.h"

namespace tollavex {
namespace {

class ScreenSetUpTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void ResetAll() {
        Screen::Reset();
        StatusNavigationBars::Reset();
        RecordedWindow::Current().Reset();
        FramePacing::SetTargetFrameRate(FramePacing::NO_TARGET);
        Singleton::Clear();
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    RecordedWindow& window = RecordedWindow::Current();
};

TEST_F(ScreenSetUpTest, ANotchIsASafeAreaStoppingBelowTheTop) {
    Screen::SetSize(1080, 1920);
    struct Case {
        std::optional<ScreenRect> safeArea;
        bool hasNotch;
    };
    const Case cases[] = {
        {std::nullopt, false},
        {ScreenRect{0, 0, 1080, 1800}, true},
        {ScreenRect{0, 0, 1080, 1919}, true},
        // Only the bottom is covered.
        {ScreenRect{0, 100, 1080, 1820}, false},
        {ScreenRect{60, 0, 960, 1920}, false},
    };
    for (const auto& c : cases) {
        Screen::SetSimulatedSafeArea(c.safeArea);
        EXPECT_EQ(ScreenUtils::HasNotch(), c.hasNotch);
    }
}

TEST_F(ScreenSetUpTest, StatusBarManagerShowsTheBarOnlyBesideANotch) {
    struct Case {
        std::optional<ScreenRect> safeArea;
        int32_t windowFlags;
        int visibilityCalls;
        int32_t visibility;
    };
    const Case cases[] = {
        // FORCE_NOT_FULLSCREEN, LAYOUT_IN_SCREEN and TRANSLUCENT_STATUS; LAYOUT_FULLSCREEN.
        {ScreenRect{0, 0, 1080, 1800}, 0x4000900, 1, 1024},
        // FULLSCREEN and LAYOUT_IN_SCREEN; visibility stays at its starting 0, unsent.
        {std::nullopt, 1280, 0, 0},
    };
    for (const auto& c : cases) {
        ResetAll();
        Screen::SetSimulatedSafeArea(c.safeArea);
        engine.Scenes().GetKeptScene().CreateObject("StatusBar").AddComponent<StatusBarManager>();
        EXPECT_EQ(window.Flags(), c.windowFlags);
        EXPECT_EQ(window.SetSystemUiVisibilityCalls(), c.visibilityCalls);
        EXPECT_EQ(window.SystemUiVisibility(), c.visibility);
        EXPECT_EQ(window.StatusBarColor(), -16777216);
        EXPECT_EQ(window.NavigationBarColor(), -16777216);
    }
}

TEST_F(ScreenSetUpTest, TheRegisteredTargetFrameRateAsksForSixtyFramesASecond) {
    auto create = [&] {
        Engine::ActivationScope scope(engine);
        SceneObject& object = engine.Scenes().GetKeptScene().CreateObject("FrameRate");
        auto& frameRate = object.AddComponent<TargetFrameRate>();
        object.AddComponent<SingletonEntry>().entry = frameRate;
    };
    create();
    EXPECT_EQ(FramePacing::TargetFrameRate(), 60);

    // A later copy loses and changes nothing.
    FramePacing::SetTargetFrameRate(30);
    create();
    engine.RunFrames(2);
    EXPECT_EQ(FramePacing::TargetFrameRate(), 30);
}

}  // namespace
}  // namespace tollavex
