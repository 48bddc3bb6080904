#include "motion/animators/Scalable.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

class ScalableTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.25}};
    SceneObject& card = engine.Scenes().GetKeptScene().CreateObject("Card");
    Scalable& scalable = card.AddComponent<Scalable>();
    int ended = 0;
};

TEST_F(ScalableTest, ZeroDurationScalesAtOnceAndCallsBackOnce) {
    scalable.ScaleTo(2, 3, 1, 0, {}, [&] { ++ended; });
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(card.GetTransform().localScale, (Vector3{2, 3, 1}));
    engine.RunFrames(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(ScalableTest, ScalesTheLocalScaleWithTheEaseAndEndsExactly) {
    scalable.ScaleTo(3, 0, 1, 0.5f, EaseEquations::easeInFunction, [&] { ++ended; });
    engine.Step();
    EXPECT_EQ(card.GetTransform().localScale, (Vector3{1.5f, 0.75f, 1}));
    EXPECT_EQ(ended, 0);
    engine.Step();
    EXPECT_EQ(card.GetTransform().localScale, (Vector3{3, 0, 1}));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(scalable.GetExecuteScale());
}

TEST_F(ScalableTest, NewScalingReplacesTheRunningOneAndStopDropsTheCallback) {
    int firstEnded = 0;
    scalable.ScaleTo(5, 5, 5, 1, {}, [&] { ++firstEnded; });
    engine.Step();
    scalable.ScaleTo(2, 2, 2, 0.25f, {}, [&] { ++ended; });
    engine.RunFrames(5);
    EXPECT_EQ(firstEnded, 0);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(card.GetTransform().localScale, (Vector3{2, 2, 2}));

    scalable.ScaleTo(4, 4, 4, 1, {}, [&] { ++ended; });
    engine.Step();
    scalable.ScaleStop();
    engine.RunFrames(5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(card.GetTransform().localScale, (Vector3{2.5f, 2.5f, 2.5f}));
}

}  // namespace
}  // namespace tollavex
