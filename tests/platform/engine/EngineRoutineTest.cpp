#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Task.h"

namespace tollavex {
namespace {

class Host : public Component {};

// Sets a flag when destroyed, so a test sees a routine's frame go away.
struct FrameWitness {
    bool* destroyed;
    ~FrameWitness() { *destroyed = true; }
};

class EngineRoutineTest : public ::testing::Test {
  protected:
    Engine engine{EngineOptions{.fixedDeltaTime = 0.1}};
    Host& host = engine.Scenes().GetKeptScene().CreateObject("Host").AddComponent<Host>();
};

TEST_F(EngineRoutineTest, WaitsResumeAtTheirPointOfTheFrame) {
    std::vector<std::pair<std::string, uint64_t>> seen;
    auto routine = [&]() -> Routine {
        seen.push_back({"started", engine.Time().frameCount});
        co_await NextFrame{};
        seen.push_back({"next", engine.Time().frameCount});
        co_await Seconds{0.25};
        seen.push_back({"seconds", engine.Time().frameCount});
        co_await EndOfFrame{};
        seen.push_back({"end", engine.Time().frameCount});
    };
    host.StartRoutine(routine());
    EXPECT_EQ(seen.size(), 1u);  // runs to its first wait at once
    engine.RunFrames(6);
    std::vector<std::pair<std::string, uint64_t>> expected{
        {"started", 0}, {"next", 1}, {"seconds", 4}, {"end", 4}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(host.RunningRoutineCount(), 0u);
}

TEST_F(EngineRoutineTest, UntilChecksOncePerFrame) {
    int checks = 0;
    bool open = false;
    bool passed = false;
    auto routine = [&]() -> Routine {
        co_await Until{[&] {
            ++checks;
            return open;
        }};
        passed = true;
    };
    host.StartRoutine(routine());
    engine.RunFrames(3);
    EXPECT_EQ(checks, 4);
    open = true;
    engine.Step();
    EXPECT_TRUE(passed);
}

TEST_F(EngineRoutineTest, RoutinesStopWithTheirComponent) {
    bool frameDestroyed = false;
    bool ranOn = false;
    auto routine = [&]() -> Routine {
        FrameWitness witness{&frameDestroyed};
        co_await Seconds{10};
        ranOn = true;
    };
    host.StartRoutine(routine());
    Destroy(host);
    engine.Step();
    EXPECT_TRUE(frameDestroyed);
    engine.RunFrames(200);
    EXPECT_FALSE(ranOn);
}

TEST_F(EngineRoutineTest, DeactivationStopsRoutines) {
    bool frameDestroyed = false;
    auto routine = [&]() -> Routine {
        FrameWitness witness{&frameDestroyed};
        for (;;)
            co_await NextFrame{};
    };
    host.StartRoutine(routine());
    host.GetSceneObject().SetActive(false);
    EXPECT_TRUE(frameDestroyed);
    engine.RunFrames(2);
}

Task<int> AddOnBackground(int a, int b, std::thread::id* workerThread) {
    RunInBackground work([=] {
        *workerThread = std::this_thread::get_id();
        return a + b;
    });
    int sum = co_await work;
    co_return sum;
}

TEST_F(EngineRoutineTest, TaskWorkRunsInBackgroundAndContinuesOnTheMainThread) {
    std::thread::id worker;
    std::thread::id continuation;
    int result = 0;
    auto caller = [&]() -> Task<> {
        result = co_await AddOnBackground(2, 3, &worker);
        continuation = std::this_thread::get_id();
    };
    auto task = caller();
    ASSERT_TRUE(engine.RunUntil([&] { return task.IsCompleted(); }, 100));
    EXPECT_EQ(result, 5);
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(continuation, std::this_thread::get_id());
}

TEST_F(EngineRoutineTest, RoutineStoppedWhileAwaitingBackgroundWorkIsNotResumed) {
    std::atomic<bool> release{false};
    bool resumed = false;
    auto routine = [&]() -> Routine {
        RunInBackground work([&] {
            while (!release)
                std::this_thread::yield();
        });
        co_await work;
        resumed = true;
    };
    host.StartRoutine(routine());
    host.StopAllRoutines();
    release = true;
    BackgroundPool::Instance().WaitIdle();
    engine.RunFrames(2);
    EXPECT_FALSE(resumed);
}

TEST_F(EngineRoutineTest, FailedTasksAreRethrownOrLoggedWhenUnobserved) {
    auto failing = []() -> Task<int> {
        RunInBackground work([] { return 0; });
        co_await work;
        throw std::runtime_error("broken record");
    };
    {
        auto task = failing();
        engine.RunUntil([&] { return task.IsCompleted(); }, 100);
        EXPECT_THROW(task.Result(), std::runtime_error);
    }
    LogCapture capture;
    { (void)failing(); }
    engine.RunFrames(3);
    BackgroundPool::Instance().WaitIdle();
    engine.RunFrames(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "broken record"));
}

TEST_F(EngineRoutineTest, PostedCallbacksFromOtherThreadsRunAtTheNextFrame) {
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                engine.Context().Post([&] { ++ran; });
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(ran, 0);
    engine.Step();
    EXPECT_EQ(ran, 400);
}

TEST(EngineShutdownTest, PendingTasksFinishBeforeTheEngineGoes) {
    bool finished = false;
    {
        Engine engine{EngineOptions{.fixedDeltaTime = 0.02}};
        auto work = [&]() -> Task<> {
            RunInBackground work([] {});
            co_await work;
            co_await NextFrame{};
            finished = true;
        };
        (void)work();
    }
    EXPECT_TRUE(finished);
}

}  // namespace
}  // namespace tollavex
