#include "settings/audio/ButtonClickSound.h"

#include <gtest/gtest.h>

#include "AudioTestScene.h"
#include "platform/input/InputState.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/events/EventSystem.h"
#include "platform/ui/events/GraphicRaycaster.h"
#include "platform/ui/widgets/Button.h"

namespace tollavex {
namespace {

// An interface button (pixels 0..60 × 0..40 of a 180 × 320 screen) with a press sound.
// The effect is shorter than a frame, so the effects player shows whether the frame just run
// played it.
class ButtonClickSoundTest : public audio_test::AudioSceneTest {
  protected:
    void SetUp() override {
        AudioSceneTest::SetUp();
        audio = &CreateAudioManager();
        Scene& scene = engine.Scenes().GetKeptScene();
        scene.CreateObject("EventSystem").AddComponent<EventSystem>();
        RectTransform& canvas = CreateUiObject(scene, "Canvas");
        canvas.GetSceneObject().AddComponent<Canvas>();
        canvas.GetSceneObject().AddComponent<GraphicRaycaster>();
        RectTransform& box = CreateUiObject(scene, "Button", &canvas.GetTransform());
        box.SetAnchors({0, 0}, {0, 0});
        box.SetPivot({0, 0});
        box.SetSizeDelta({60, 40});
        box.GetSceneObject().AddComponent<Image>();
        box.GetSceneObject().AddComponent<Button>().AddOnClickListener([this] { ++clicks; });
        sound = &box.GetSceneObject().AddComponent<ButtonClickSound>();
        sound->buttonPressedAudioClip = AudioClip::CreateSilent("press", 0.1);
        sound->buttonUnpressedAudioClip = AudioClip::CreateSilent("release", 0.1);
    }

    bool PressFrame(Vector2 pixel) {
        input.InjectPointerDown(pixel);
        engine.Step();
        return audio->sfxSource->IsPlaying();
    }
    bool ReleaseFrame(Vector2 pixel) {
        input.InjectPointerUp(pixel);
        engine.Step();
        return audio->sfxSource->IsPlaying();
    }

    InputState input{engine};
    Graphics graphics{engine, 180, 320};
    AudioManager* audio = nullptr;
    ButtonClickSound* sound = nullptr;
    int clicks = 0;
};

TEST_F(ButtonClickSoundTest, PlaysOnThePressAndAgainOnTheCompletedClick) {
    EXPECT_TRUE(PressFrame({30, 20}));
    EXPECT_TRUE(ReleaseFrame({30, 20}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClickSoundTest, AReleaseAwayFromTheControlPlaysOnlyThePress) {
    EXPECT_TRUE(PressFrame({30, 20}));
    EXPECT_FALSE(ReleaseFrame({150, 300}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClickSoundTest, WithoutAClipOrAnAudioManagerTheControlStillWorks) {
    sound->buttonPressedAudioClip = nullptr;
    EXPECT_FALSE(PressFrame({30, 20}));
    EXPECT_FALSE(ReleaseFrame({30, 20}));

    sound->buttonPressedAudioClip = AudioClip::CreateSilent("press", 0.1);
    Singleton::Clear();
    PressFrame({30, 20});
    ReleaseFrame({30, 20});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace tollavex
