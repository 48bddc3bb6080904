#include "motion/timers/FrameWaiter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

// Runs a function from its Update in one chosen frame.
class UpdateCaller : public Component {
  public:
    uint64_t frame = 0;
    std::function<void()> call;

  protected:
    void Update() override {
        if (GetEngine().Time().frameCount == frame && call)
            call();
    }
};

class FrameWaiterTest : public ::testing::Test {
  protected:
    std::function<void()> Record() {
        return [this] { firedIn.push_back(engine.Time().frameCount); };
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    SceneObject& object = engine.Scenes().GetKeptScene().CreateObject("Waiter");
    std::vector<uint64_t> firedIn;
};

TEST_F(FrameWaiterTest, FiresOnTheFrameAfterTheCount) {
    for (int frames : {-1, 0, 1, 2, 5}) {
        firedIn.clear();
        auto& waiter = object.AddComponent<FrameWaiter>();
        engine.Step();  // the waiter's first frame
        const uint64_t called = engine.Time().frameCount;
        waiter.WaitForFrames(frames, Record());
        engine.RunFrames(8);
        const uint64_t expected = called + static_cast<uint64_t>(std::max(frames, 0)) + 1;
        EXPECT_EQ(firedIn, std::vector<uint64_t>{expected}) << "frames " << frames;
        EXPECT_FALSE(waiter.IsWaiting());
        engine.Destroy(waiter);
        engine.Step();
    }
}

TEST_F(FrameWaiterTest, CallFromAnUpdateCountsFromTheNextFrameInEitherOrder) {
    for (bool callerFirst : {true, false}) {
        firedIn.clear();
        SceneObject& host = engine.Scenes().GetKeptScene().CreateObject("Host");
        UpdateCaller* caller = callerFirst ? &host.AddComponent<UpdateCaller>() : nullptr;
        auto& waiter = host.AddComponent<FrameWaiter>();
        if (!callerFirst)
            caller = &host.AddComponent<UpdateCaller>();
        caller->frame = engine.Time().frameCount + 2;
        caller->call = [&waiter, this] { waiter.WaitForFrames(2, Record()); };

        engine.RunFrames(8);
        EXPECT_EQ(firedIn, std::vector<uint64_t>{caller->frame + 3})
            << (callerFirst ? "caller first" : "waiter first");
        engine.Destroy(host);
        engine.Step();
    }
}

TEST_F(FrameWaiterTest, CallingAgainWhileWaitingRestartsTheCount) {
    auto& waiter = object.AddComponent<FrameWaiter>();
    bool replacedFired = false;
    waiter.WaitForFrames(2, [&] { replacedFired = true; });
    engine.RunFrames(2);
    const uint64_t secondCall = engine.Time().frameCount;
    waiter.WaitForFrames(2, Record());
    engine.RunFrames(6);
    EXPECT_FALSE(replacedFired);
    EXPECT_EQ(firedIn, std::vector<uint64_t>{secondCall + 3});
}

TEST_F(FrameWaiterTest, CallbackMayStartTheNextWait) {
    auto& waiter = object.AddComponent<FrameWaiter>();
    waiter.WaitForFrames(0, [&] {
        firedIn.push_back(engine.Time().frameCount);
        waiter.WaitForFrames(1, Record());
    });
    engine.RunFrames(5);
    EXPECT_EQ(firedIn, (std::vector<uint64_t>{1, 3}));
}

}  // namespace
}  // namespace tollavex
