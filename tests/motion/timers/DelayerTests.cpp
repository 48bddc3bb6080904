#include "motion/timers/Delayer.h"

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

class DelayerTest : public ::testing::Test {
  protected:
    Delayer::Delay::CallBack Record(std::string name) {
        return [this, name](Delayer::Delay&) { fired.push_back(name); };
    }

    Engine engine{EngineOptions{.fixedDeltaTime = kFrame}};
    Delayer& delayer =
        engine.Scenes().GetKeptScene().CreateObject("Timers").AddComponent<Delayer>();
    std::vector<std::string> fired;
};

TEST_F(DelayerTest, ZeroTimeCallsBackBeforeReturningAndListsNothing) {
    auto delay = delayer.AddDelay(0, Record("now"));
    EXPECT_EQ(fired, std::vector<std::string>{"now"});
    EXPECT_EQ(delayer.GetDelaysCount(), 0);
    EXPECT_FALSE(delay->IsCompleted);
    engine.RunFrames(2);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(DelayerTest, DelaysDueInOneFrameFireInTheOrderAdded) {
    auto a = delayer.AddDelay(1, Record("A"));
    delayer.AddDelay(1, Record("B"));
    delayer.AddDelay(1, Record("C"));
    auto later = delayer.AddDelay(2, Record("later"));
    EXPECT_EQ(delayer.GetDelaysCount(), 4);

    engine.RunFrames(3);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(a->ElapsedTime, 0.75f);

    engine.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_TRUE(a->IsCompleted);
    EXPECT_FALSE(later->IsCompleted);
    EXPECT_EQ(delayer.GetDelaysCount(), 1);

    engine.RunFrames(4);
    EXPECT_EQ(fired.back(), "later");
    EXPECT_EQ(delayer.GetDelaysCount(), 0);
}

TEST_F(DelayerTest, PausedDelayKeepsItsElapsedTime) {
    auto delay = delayer.AddDelay(1, Record("paused"));
    engine.RunFrames(2);
    delayer.PauseDelay(delay);
    engine.RunFrames(8);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(delay->ElapsedTime, 0.5f);
    EXPECT_EQ(delayer.GetDelaysCount(), 1);

    delayer.ResumeDelay(delay);
    engine.Step();
    EXPECT_TRUE(fired.empty());
    engine.Step();
    EXPECT_EQ(fired, std::vector<std::string>{"paused"});
}

TEST_F(DelayerTest, PauseAllAndResumeAllReachEveryListedDelay) {
    auto a = delayer.AddDelay(0.5f, Record("A"));
    auto b = delayer.AddDelay(0.5f, Record("B"));
    delayer.PauseAllDelays();
    EXPECT_FALSE(a->ExecuteDelay);
    EXPECT_FALSE(b->ExecuteDelay);
    engine.RunFrames(4);
    EXPECT_TRUE(fired.empty());

    delayer.ResumeAllDelays();
    engine.RunFrames(2);
    EXPECT_EQ(fired, (std::vector<std::string>{"A", "B"}));
}

TEST_F(DelayerTest, RemovedDelaysNeverFire) {
    auto removed = delayer.AddDelay(0.5f, Record("removed"));
    delayer.RemoveDelay(removed);
    delayer.RemoveDelay(nullptr);
    EXPECT_FALSE(removed->ExecuteDelay);
    EXPECT_EQ(delayer.GetDelaysCount(), 0);

    auto kept = delayer.AddDelay(0.5f, Record("kept"));
    delayer.RemoveAllDelays();
    EXPECT_EQ(delayer.GetDelaysCount(), 0);
    EXPECT_TRUE(kept->ExecuteDelay);  // unlisted, not touched

    engine.RunFrames(4);
    EXPECT_TRUE(fired.empty());
}

TEST_F(DelayerTest, CallbackMayRemoveADelayDueInTheSameFrame) {
    Delayer::DelayHandle second;
    delayer.AddDelay(0.5f, [&](Delayer::Delay&) {
        fired.push_back("first");
        delayer.RemoveDelay(second);
    });
    second = delayer.AddDelay(0.5f, Record("second"));

    engine.RunFrames(3);
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
}

TEST_F(DelayerTest, DelayAddedByACallbackStartsCountingNextFrame) {
    delayer.AddDelay(0.25f, [&](Delayer::Delay&) {
        fired.push_back("first");
        delayer.AddDelay(0.25f, Record("chained"));
    });
    engine.Step();
    EXPECT_EQ(fired, std::vector<std::string>{"first"});
    EXPECT_EQ(delayer.GetDelaysCount(), 1);
    engine.Step();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "chained"}));
}

TEST_F(DelayerTest, NegativeTimeCompletesInTheNextFrame) {
    auto delay = delayer.AddDelay(-3, Record("negative"));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(delayer.GetDelaysCount(), 1);
    engine.Step();
    EXPECT_EQ(fired, std::vector<std::string>{"negative"});
    EXPECT_TRUE(delay->IsCompleted);
}

}  // namespace
}  // namespace tollavex
