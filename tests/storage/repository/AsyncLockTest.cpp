#include "storage/repository/AsyncLock.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Task.h"

namespace tollavex {
namespace {

class Host : public Component {};

class JsonRepositoryAsyncLockTest : public ::testing::Test {
  protected:
    // Takes the permit, notes its turn, and holds the permit until `release` holds.
    Task<> Hold(std::string name, const bool* release) {
        auto permit = co_await lock.Acquire();
        turns.push_back(name);
        const Until released{[release] { return *release; }};
        co_await released;
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
    Host& host = engine.Scenes().GetKeptScene().CreateObject("Host").AddComponent<Host>();
    AsyncLock lock;
    std::vector<std::string> turns;
};

TEST_F(JsonRepositoryAsyncLockTest, WaitersTakeTurnsInArrivalOrder) {
    bool releaseA = false;
    bool releaseB = false;
    bool open = true;
    auto a = Hold("a", &releaseA);
    auto b = Hold("b", &releaseB);
    auto c = Hold("c", &open);
    EXPECT_EQ(turns, std::vector<std::string>{"a"});
    EXPECT_EQ(lock.WaitingCount(), 2u);

    releaseA = true;
    engine.Step();  // a lets go; the permit travels to b
    // Arriving while the permit is on its way to b: d still queues behind c.
    auto d = Hold("d", &open);
    releaseB = true;
    ASSERT_TRUE(engine.RunUntil([&] { return d.IsCompleted(); }, 20));
    EXPECT_EQ(turns, (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_FALSE(lock.IsHeld());
}

TEST_F(JsonRepositoryAsyncLockTest, PermitGoesBackWhenTheHolderFails) {
    auto failing = [this]() -> Task<> {
        auto permit = co_await lock.Acquire();
        co_await NextFrame{};
        throw std::runtime_error("write failed");
    };
    bool open = true;
    auto first = failing();
    auto second = Hold("second", &open);
    ASSERT_TRUE(engine.RunUntil([&] { return second.IsCompleted(); }, 20));
    EXPECT_TRUE(first.IsFaulted());
    EXPECT_EQ(turns, std::vector<std::string>{"second"});
    EXPECT_FALSE(lock.IsHeld());
}

TEST_F(JsonRepositoryAsyncLockTest, StoppedWaiterDoesNotKeepThePermit) {
    auto waiting = [this]() -> Routine {
        auto permit = co_await lock.Acquire();
        turns.push_back("routine");
        for (;;)
            co_await NextFrame{};
    };
    struct Case {
        const char* name;
        int framesBeforeStop;  // 0: still queued; 1: the permit was already handed to it
    };
    for (const Case& c :
         {Case{"stopped while queued", 0}, Case{"stopped after the hand-over", 1}}) {
        SCOPED_TRACE(c.name);
        turns.clear();
        bool release = false;
        bool open = true;
        auto holder = Hold("holder", &release);
        RoutineId routine = host.StartRoutine(waiting());
        auto next = Hold("next", &open);
        release = true;
        engine.RunFrames(c.framesBeforeStop);
        host.StopRoutine(routine);
        ASSERT_TRUE(engine.RunUntil([&] { return next.IsCompleted(); }, 20));
        EXPECT_EQ(turns, (std::vector<std::string>{"holder", "next"}));
        EXPECT_FALSE(lock.IsHeld());
    }
}

}  // namespace
}  // namespace tollavex
