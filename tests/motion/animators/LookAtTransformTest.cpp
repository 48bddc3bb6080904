#include "motion/animators/LookAtTransform.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

TEST(LookAtTransformTest, ForwardAxisPointsAtTheTargetWithWorldUp) {
    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& eye = scene.CreateObject("Eye");
    SceneObject& ball = scene.CreateObject("Ball");
    eye.GetTransform().localPosition = {1, 1, 1};
    auto& look = eye.AddComponent<LookAtTransform>();

    look.SetTargetTransform(&ball.GetTransform());
    EXPECT_EQ(look.GetTargetTransform(), &ball.GetTransform());
    for (Vector3 at : {Vector3{1, 1, 5}, Vector3{4, 1, 1}, Vector3{3, 3, -1}}) {
        ball.GetTransform().localPosition = at;
        engine.Step();
        const Quaternion r = eye.GetTransform().GetRotation();
        const Vector3 towards = at - Vector3{1, 1, 1};
        const Vector3 miss = r * Vector3{0, 0, 1} - towards * (1 / towards.Magnitude());
        EXPECT_LT(miss.Magnitude(), 1e-5f);
        EXPECT_NEAR((r * Vector3{1, 0, 0}).y, 0, 1e-5f);  // no roll
        EXPECT_GT((r * Vector3{0, 1, 0}).y, 0);
    }

    // On the eye itself there is nothing to look at: the rotation stays.
    const Quaternion before = eye.GetTransform().GetRotation();
    ball.GetTransform().localPosition = {1, 1, 1};
    engine.Step();
    EXPECT_EQ(eye.GetTransform().GetRotation(), before);
}

}  // namespace
}  // namespace tollavex
