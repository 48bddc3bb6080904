#include "storage/threading/MainThreadDispatcher.h"

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"

namespace tollavex {
namespace {

class MainThreadDispatcherTest : public ::testing::Test {
  protected:
    // Records `value` when it runs.
    DispatcherAction Recorder(int value) {
        return [this, value] { ran.push_back(value); };
    }

    Engine engine{EngineOptions{.fixedDeltaTime = 1.0 / 60.0}};
    MainThreadDispatcher& dispatcher = engine.Scenes()
                                           .GetKeptScene()
                                           .CreateObject("Dispatcher")
                                           .AddComponent<MainThreadDispatcher>();
    std::vector<int> ran;
};

TEST_F(MainThreadDispatcherTest, RunsTheQueueInOrderInTheNextFrameAndThenHoldsNone) {
    dispatcher.Add(Recorder(1));
    dispatcher.Add(std::function<void()>());
    dispatcher.Add(Recorder(2));
    dispatcher.Add(Recorder(3));
    EXPECT_TRUE(ran.empty());

    engine.Step();
    EXPECT_EQ(ran, std::vector<int>({1, 2, 3}));
    EXPECT_EQ(dispatcher.QueuedCount(), 0u);

    engine.Step();
    EXPECT_EQ(ran, std::vector<int>({1, 2, 3}));
}

TEST_F(MainThreadDispatcherTest, RemoveTakesOnlyTheFirstCopyOfTheSameAction) {
    auto one = Recorder(1);
    dispatcher.Add(one);
    dispatcher.Add(Recorder(2));
    dispatcher.Add(one);
    // Made separately from the same code: a different action.
    auto lookalike = Recorder(2);
    dispatcher.Remove(lookalike);
    dispatcher.Remove(one);

    engine.Step();
    EXPECT_EQ(ran, std::vector<int>({2, 1}));
}

TEST_F(MainThreadDispatcherTest, ClearDropsEveryQueuedAction) {
    dispatcher.Add(Recorder(1));
    dispatcher.Add(Recorder(2));
    dispatcher.Clear();
    engine.Step();
    EXPECT_TRUE(ran.empty());
}

TEST_F(MainThreadDispatcherTest, ActionAddedDuringTheDrainRunsInTheNextFrame) {
    dispatcher.Add([&] {
        ran.push_back(1);
        dispatcher.Add(Recorder(2));
    });
    engine.Step();
    EXPECT_EQ(ran, std::vector<int>({1}));
    engine.Step();
    EXPECT_EQ(ran, std::vector<int>({1, 2}));
}

TEST_F(MainThreadDispatcherTest, FailingActionIsLoggedOnceAndTheRestStillRun) {
    LogCapture log;
    dispatcher.Add(Recorder(1));
    dispatcher.Add([] { throw std::runtime_error("card art missing"); });
    dispatcher.Add(Recorder(3));
    engine.Step();
    EXPECT_EQ(ran, std::vector<int>({1, 3}));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "card art missing"));
}

TEST_F(MainThreadDispatcherTest, ActionsFromFourThreadsEachRunOnceOnTheMainThread) {
    constexpr int threadCount = 4;
    constexpr int perThread = 2000;
    std::vector<int> runs(threadCount * perThread, 0);
    std::atomic<int> offMainThread{0};
    const auto mainThread = std::this_thread::get_id();
    std::atomic<int> postersDone{0};

    std::vector<std::thread> posters;
    for (int t = 0; t < threadCount; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < perThread; ++i) {
                int slot = t * perThread + i;
                dispatcher.Add([&, slot] {
                    ++runs[slot];
                    if (std::this_thread::get_id() != mainThread)
                        ++offMainThread;
                });
            }
            ++postersDone;
        });
    }
    // Frames drain while the posters are still adding.
    while (postersDone < threadCount)
        engine.Step();
    for (auto& p : posters)
        p.join();
    engine.Step();

    EXPECT_EQ(runs, std::vector<int>(runs.size(), 1));
    EXPECT_EQ(offMainThread, 0);
    EXPECT_EQ(dispatcher.QueuedCount(), 0u);
}

}  // namespace
}  // namespace tollavex
