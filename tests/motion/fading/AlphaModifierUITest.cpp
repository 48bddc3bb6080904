#include "motion/fading/AlphaModifierUI.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace tollavex {
namespace {

constexpr Color kTeamBlue{0.1f, 0.3f, 0.9f, 1};

class AlphaModifierUITest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.05}};
    SceneObject& badge = CreateUiObject(engine.Scenes().GetKeptScene(), "Badge").GetSceneObject();
    int ended = 0;
};

TEST_F(AlphaModifierUITest, ZeroTimeSetsAtOnceAndCallsBackWithinTheCall) {
    auto& image = badge.AddComponent<Image>();
    image.color = kTeamBlue;
    auto& modifier = badge.AddComponent<AlphaModifierUI>();
    modifier.image = WeakRef<Image>(image);
    modifier.AlphaTo(0, 0, {}, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_FLOAT_EQ(image.color.a, 0);
    EXPECT_FLOAT_EQ(image.color.b, kTeamBlue.b);
    engine.RunFrames(3);
    EXPECT_EQ(ended, 1);
}

TEST_F(AlphaModifierUITest, FadesTheFirstTargetOverFrameTimeKeepingItsColour) {
    auto& text = badge.AddComponent<UiText>();
    text.color = kTeamBlue;
    auto& raw = badge.AddComponent<RawImage>();
    auto& modifier = badge.AddComponent<AlphaModifierUI>();
    modifier.tmpText = WeakRef<UiText>(text);
    modifier.rawImage = WeakRef<RawImage>(raw);
    modifier.AlphaTo(0, 0.5f, {}, [&] { ++ended; });
    engine.RunFrames(5);  // 0.25 s
    EXPECT_NEAR(text.color.a, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(text.color.r, kTeamBlue.r);
    // Only the first present target fades.
    EXPECT_FLOAT_EQ(raw.color.a, 1);
    engine.RunFrames(5);
    EXPECT_FLOAT_EQ(text.color.a, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(modifier.GetExecuteAlpha());
}

TEST_F(AlphaModifierUITest, AutoAssignPrefersImageThenTextThenRawImage) {
    auto& raw = badge.AddComponent<RawImage>();
    auto& text = badge.AddComponent<UiText>();
    auto& modifier = badge.AddComponent<AlphaModifierUI>();
    modifier.AssignReferences();
    modifier.AlphaTo(0.25f, 0);
    EXPECT_FLOAT_EQ(text.color.a, 0.25f);
    EXPECT_FLOAT_EQ(raw.color.a, 1);
    // A new fade replaces the running one and drops its callback.
    modifier.AlphaTo(1, 1, {}, [&] { ++ended; });
    modifier.AlphaTo(0.5f, 0.1f);
    engine.RunFrames(30);
    EXPECT_EQ(ended, 0);
    EXPECT_FLOAT_EQ(text.color.a, 0.5f);
}

}  // namespace
}  // namespace tollavex
