#include "motion/animators/ValueAnimator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

// A quarter second per frame adds up exactly in float.
constexpr double kFrame = 0.25;

class ValueAnimatorTest : public ::testing::Test {
  protected:
    ValueAnimator::AnimatedValue::CallBack Record(std::string name) {
        return [this, name](ValueAnimator::AnimatedValue& v) {
            calls.push_back(name + " " + std::to_string(v.currentValue));
        };
    }

    Engine engine{EngineOptions{.fixedDeltaTime = kFrame}};
    ValueAnimator& animator =
        engine.Scenes().GetKeptScene().CreateObject("Values").AddComponent<ValueAnimator>();
    std::vector<std::string> calls;
};

TEST_F(ValueAnimatorTest, ZeroDurationCallsBothCallbacksBeforeReturning) {
    auto value = animator.AnimateValue(3, 7, 0, Record("step"), Record("end"));
    EXPECT_EQ(calls, (std::vector<std::string>{"step 7.000000", "end 7.000000"}));
    EXPECT_FALSE(value->shouldExecute);
    EXPECT_TRUE(animator.GetAnimatedValues().empty());
    animator.AnimateValue(3, 7, 0);  // no callbacks at all is fine too
}

TEST_F(ValueAnimatorTest, StepsWithTheEaseAndEndsOnTheEndValue) {
    auto value = animator.AnimateValue(0, 10, 1, Record("step"), Record("end"),
                                       EaseEquations::easeInFunction);
    EXPECT_EQ(animator.GetAnimatedValues().size(), 1u);
    engine.RunFrames(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"step 0.625000", "step 2.500000", "step 5.625000"}));
    engine.Step();
    EXPECT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[3], "step 10.000000");
    EXPECT_EQ(calls[4], "end 10.000000");
    EXPECT_FALSE(value->shouldExecute);
    EXPECT_TRUE(animator.GetAnimatedValues().empty());
    engine.RunFrames(2);
    EXPECT_EQ(calls.size(), 5u);
}

TEST_F(ValueAnimatorTest, DefaultEaseIsLinear) {
    auto value = animator.AnimateValue(10, 0, 2);
    engine.Step();
    EXPECT_FLOAT_EQ(value->currentValue, 8.75f);
}

TEST_F(ValueAnimatorTest, PausedValueKeepsItsTimeAndStoppedValueNeverCallsBack) {
    auto paused = animator.AnimateValue(0, 1, 0.5f, {}, Record("paused end"));
    auto stopped = animator.AnimateValue(0, 1, 0.5f, Record("stopped"), Record("stopped end"));
    engine.Step();
    animator.PauseAnimateValue(paused);
    animator.StopAnimateValue(stopped);
    calls.clear();
    engine.RunFrames(4);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(paused->elapsedTime, 0.25f);
    EXPECT_EQ(animator.GetAnimatedValues().size(), 1u);

    animator.ResumeAnimateValue(paused);
    engine.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"paused end 1.000000"});
}

TEST_F(ValueAnimatorTest, CallbacksMayStartAndStopValues) {
    // Walked last to first: the stopper ends before the victim's turn in the same frame.
    auto victim = animator.AnimateValue(0, 1, 1, Record("victim"));
    animator.AnimateValue(0, 1, 0.25f, {}, [&](ValueAnimator::AnimatedValue&) {
        calls.push_back("stopper end");
        animator.StopAnimateValue(victim);
        animator.AnimateValue(0, 1, 0.25f, {}, Record("chained end"));
    });
    engine.Step();
    EXPECT_EQ(calls, std::vector<std::string>{"stopper end"});
    EXPECT_EQ(animator.GetAnimatedValues().size(), 1u);
    engine.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"stopper end", "chained end 1.000000"}));
    EXPECT_TRUE(animator.GetAnimatedValues().empty());
}

}  // namespace
}  // namespace tollavex
