#include "motion/animators/Flipper.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

class FlipperTest : public ::testing::Test {
  protected:
    FlipperTest() {
        front.GetTransform().localScale = {2, 3, 1};
        flipper.flippables = {front.GetTransform(), back.GetTransform()};
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Scene& scene = engine.Scenes().GetKeptScene();
    SceneObject& front = scene.CreateObject("Front");
    SceneObject& back = scene.CreateObject("Back");
    Flipper& flipper = scene.CreateObject("Flipper").AddComponent<Flipper>();
};

TEST_F(FlipperTest, EachAxisFollowsItsOwnFlag) {
    engine.Step();
    EXPECT_EQ(front.GetTransform().localScale, (Vector3{2, 3, 1}));

    flipper.flipX = true;
    engine.RunFrames(3);  // flips once, not every frame
    EXPECT_EQ(front.GetTransform().localScale, (Vector3{-2, 3, 1}));
    EXPECT_EQ(back.GetTransform().localScale, (Vector3{-1, 1, 1}));

    flipper.flipY = true;
    engine.Step();
    EXPECT_EQ(front.GetTransform().localScale, (Vector3{-2, -3, 1}));

    flipper.flipX = false;
    engine.Step();
    EXPECT_EQ(front.GetTransform().localScale, (Vector3{2, -3, 1}));

    flipper.flipY = false;
    flipper.flipZ = true;
    engine.Step();
    EXPECT_EQ(front.GetTransform().localScale, (Vector3{2, 3, -1}));
}

TEST_F(FlipperTest, GoneFlippablesAreSkipped) {
    engine.Destroy(back);
    engine.Step();
    flipper.flipX = true;
    engine.Step();
    EXPECT_EQ(front.GetTransform().localScale, (Vector3{-2, 3, 1}));
}

}  // namespace
}  // namespace tollavex
