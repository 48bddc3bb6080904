#include "input/buttons/BaseButton.h"

#include <gtest/gtest.h>

#include "input/buttons/Selector.h"
#include "input/buttons/SimpleButton.h"
#include "input/touch/TouchTestWorld.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "settings/audio/AudioTestScene.h"

namespace tollavex {
namespace {

using touch_test::TouchWorld;

constexpr Vector2 kInside{0.1f, 0.1f};
constexpr Vector2 kOutside{1.1f, 0.1f};

// An effect shorter than one frame sounds only in the frame that started it, so the effects
// player shows whether the press and the release frames each played one.
class BaseButtonTest : public audio_test::AudioSceneTest {
  protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        audio = &CreateAudioManager();
    }

    // A button over a 1 × 1 box at the origin whose clicks are counted.
    BaseButton& AddButton(SceneObject*& object) {
        Touchable& touchable =
            world.AddBox(engine.Scenes().GetKeptScene(), "button", {0, 0}, {1, 1});
        object = &touchable.GetSceneObject();
        BaseButton& button = object->AddComponent<BaseButton>();
        button.clickCallBack = [this](BaseButton&) { ++clicks; };
        return button;
    }
    BaseButton& AddButton() {
        SceneObject* object = nullptr;
        return AddButton(object);
    }

    bool EffectSounding() const { return audio->sfxSource->IsPlaying(); }

    TouchWorld world{engine};
    AudioManager* audio = nullptr;
    int clicks = 0;
    std::shared_ptr<const AudioClip> pressSound = AudioClip::CreateSilent("press", 0.1);
    std::shared_ptr<const AudioClip> releaseSound = AudioClip::CreateSilent("release", 0.1);
};

struct ClickCase {
    const char* name;
    bool pressClip;
    bool releaseClip;
    bool enabled;
    Vector2 press;
    Vector2 release;
    int clicks;
    bool soundAfterPress;
    bool soundAfterRelease;
};

class BaseButtonClickTest : public BaseButtonTest,
                            public ::testing::WithParamInterface<ClickCase> {};

TEST_P(BaseButtonClickTest, ClicksAndSoundsOfOnePressAndRelease) {
    const ClickCase& c = GetParam();
    BaseButton& button = AddButton();
    button.ButtonEnabled = c.enabled;
    if (c.pressClip)
        button.pressedAudioClip = pressSound;
    if (c.releaseClip)
        button.unpressedAudioClip = releaseSound;

    world.Press(c.press);
    EXPECT_EQ(EffectSounding(), c.soundAfterPress);
    world.Release(c.release);
    EXPECT_EQ(EffectSounding(), c.soundAfterRelease);
    engine.Step();
    EXPECT_EQ(clicks, c.clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BaseButtonClickTest,
    ::testing::Values(
        ClickCase{"Tap", true, true, true, kInside, kInside, 1, true, true},
        ClickCase{"TapWithoutClipsIsSilent", false, false, true, kInside, kInside, 1, false, false},
        ClickCase{"DisabledDoesNothing", true, true, false, kInside, kInside, 0, false, false},
        ClickCase{"ReleaseOutside", true, true, true, kInside, kOutside, 0, true, false},
        ClickCase{"PressOutside", true, true, true, kOutside, kInside, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BaseButtonTest, TheClickRunsInTheFrameThatAppliesTheRelease) {
    AddButton();
    world.Press(kInside);
    world.input.InjectPointerUp(world.ScreenOf(kInside));
    int frames = 0;
    while (clicks == 0 && frames < 5) {
        engine.Step();
        ++frames;
    }
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, TheButtonMayReplaceItsCallbackAndSwitchItselfOffWhileClicking) {
    BaseButton& button = AddButton();
    button.unpressedAudioClip = releaseSound;
    button.clickCallBack = [this](BaseButton& self) {
        ++clicks;
        self.ButtonEnabled = false;
        self.clickCallBack = nullptr;
    };
    world.Tap(kInside);
    EXPECT_TRUE(EffectSounding());  // the release sound of that click still plays
    world.Tap(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, AButtonDestroyedBeforeItsTouchableLeavesItInert) {
    Touchable& touchable = world.AddBox(engine.Scenes().GetKeptScene(), "card", {0, 0}, {1, 1});
    SceneObject& holder = engine.Scenes().GetKeptScene().CreateObject("holder");
    BaseButton* button = nullptr;
    {
        Engine::ActivationScope scope(engine);
        button = &holder.AddComponent<BaseButton>();
        button->touchable = touchable;
        button->pressedAudioClip = pressSound;
        button->clickCallBack = [this](BaseButton&) { ++clicks; };
    }
    world.Tap(kInside);
    EXPECT_EQ(clicks, 1);

    engine.Destroy(holder);
    engine.Step();
    world.Press(kInside);
    EXPECT_FALSE(EffectSounding());
    world.Release(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, ATouchableGivenAfterCreationIsHookedBeforeTheFirstFrame) {
    SceneObject& holder = engine.Scenes().GetKeptScene().CreateObject("holder");
    BaseButton& button = holder.AddComponent<BaseButton>();  // awake at once, nothing to hook
    button.clickCallBack = [this](BaseButton&) { ++clicks; };
    button.touchable = world.AddBox(engine.Scenes().GetKeptScene(), "card", {0, 0}, {1, 1});

    world.Tap(kInside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(BaseButtonTest, WithoutAnAudioManagerTheClickStillHappens) {
    Singleton::Clear();
    BaseButton& button = AddButton();
    button.pressedAudioClip = pressSound;
    button.unpressedAudioClip = releaseSound;
    world.Tap(kInside);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(EffectSounding());
}

}  // namespace
}  // namespace tollavex
