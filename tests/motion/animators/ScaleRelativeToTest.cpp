#include "motion/animators/ScaleRelativeTo.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

TEST(ScaleRelativeToTest, FollowsTheOtherLocalScaleEveryFrame) {
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& card = scene.CreateObject("Card");
    SceneObject& shadow = scene.CreateObject("Shadow");
    auto& relative = shadow.AddComponent<ScaleRelativeTo>();
    shadow.GetTransform().localScale = {7, 7, 7};
    engine.Step();
    EXPECT_EQ(shadow.GetTransform().localScale, (Vector3{7, 7, 7}));  // nothing to follow

    relative.relativeToTransform = card.GetTransform();
    relative.scaleX = 1.5f;
    relative.scaleY = 0.5f;
    card.GetTransform().localScale = {2, 4, 3};
    engine.Step();
    EXPECT_EQ(shadow.GetTransform().localScale, (Vector3{3, 2, 3}));
    card.GetTransform().localScale = {-2, 1, 1};
    engine.Step();
    EXPECT_EQ(shadow.GetTransform().localScale, (Vector3{-3, 0.5f, 1}));
}

}  // namespace
}  // namespace tollavex
