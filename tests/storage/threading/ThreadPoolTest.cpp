#include "storage/threading/ThreadPool.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "storage/threading/ProbeTask.h"

namespace tollavex {
namespace {

using probe::Journal;
using probe::ProbeTask;
using probe::TaskFault;
using Events = std::vector<std::string>;
using TaskList = std::vector<std::shared_ptr<WorkerThread::Task>>;

class ThreadPoolTest : public ::testing::Test {
  protected:
    std::shared_ptr<ProbeTask> MakeTask(std::string name, bool hold = false,
                                        TaskFault fault = TaskFault::None) {
        return std::make_shared<ProbeTask>(std::move(name), journal, hold, fault);
    }
    // Runs main-thread frames until `done` holds.
    bool RunFramesUntil(const std::function<bool()>& done) {
        return probe::PollUntil(done, [&] { context->RunPending(); });
    }
    bool Delivered(const std::string& name) const { return journal.Has("finish " + name); }

    std::shared_ptr<MainThreadContext> context = std::make_shared<MainThreadContext>();
    probe::ContextScope scope{context};
    Journal journal;
    const std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(ThreadPoolTest, OneThreadRunsTasksInOrderEachAfterThePreviousWasDelivered) {
    ThreadPool pool(1);
    auto a = MakeTask("A", /*hold=*/true);
    auto b = MakeTask("B");
    auto c = MakeTask("C");
    pool.AddTask(a);
    pool.AddTask(b);
    pool.AddTask(c);
    a->started.Wait();

    EXPECT_EQ(pool.GetThread(0).GetTasks(), TaskList({a}));
    EXPECT_EQ(pool.GetThread(0).GetCurrentTask(), a);
    EXPECT_EQ(pool.GetAllTasks(), TaskList({a, b, c}));
    EXPECT_TRUE(b->enabled && c->enabled);

    a->release.Open();
    ASSERT_TRUE(RunFramesUntil([&] { return Delivered("C"); }));
    EXPECT_EQ(journal.Events(),
              Events({"execute A", "finish A", "execute B", "finish B", "execute C", "finish C"}));
    EXPECT_EQ(journal.ThreadOf("finish B"), mainThread);
    EXPECT_NE(journal.ThreadOf("execute B"), mainThread);
    EXPECT_TRUE(pool.GetAllTasks().empty());
}

TEST_F(ThreadPoolTest, TwoThreadsHandTheWaitingTaskToWhicheverWorkerFinishesFirst) {
    for (size_t firstDone : {0u, 1u}) {
        SCOPED_TRACE("worker finishing first: " + std::to_string(firstDone));
        ThreadPool pool(2);
        std::string suffix = std::to_string(firstDone);
        std::vector<std::shared_ptr<ProbeTask>> held{MakeTask("A" + suffix, true),
                                                     MakeTask("B" + suffix, true)};
        auto c = MakeTask("C" + suffix);
        for (auto& t : held)
            pool.AddTask(t);
        pool.AddTask(c);
        for (auto& t : held)
            t->started.Wait();

        EXPECT_EQ(pool.GetThread(0).GetTasks(), TaskList({held[0]}));
        EXPECT_EQ(pool.GetThread(1).GetTasks(), TaskList({held[1]}));
        EXPECT_EQ(pool.GetAllTasks(), TaskList({held[0], held[1], c}));

        held[firstDone]->release.Open();
        ASSERT_TRUE(RunFramesUntil([&] { return Delivered(c->name); }));
        EXPECT_EQ(journal.ThreadOf("execute " + c->name),
                  journal.ThreadOf("execute " + held[firstDone]->name));

        held[1 - firstDone]->release.Open();
        ASSERT_TRUE(RunFramesUntil([&] { return Delivered(held[1 - firstDone]->name); }));
    }
}

TEST_F(ThreadPoolTest, RemovedWaitingTaskIsDisabledAndNeverExecuted) {
    ThreadPool pool(1);
    auto a = MakeTask("A", true);
    auto b = MakeTask("B");
    auto c = MakeTask("C");
    pool.AddTask(a);
    pool.AddTask(b);
    a->started.Wait();

    pool.RemoveTask(b);
    EXPECT_FALSE(b->enabled);
    EXPECT_EQ(pool.GetAllTasks(), TaskList({a}));

    pool.AddTask(c);
    a->release.Open();
    ASSERT_TRUE(RunFramesUntil([&] { return Delivered("C"); }));
    EXPECT_EQ(journal.Events(), Events({"execute A", "finish A", "execute C", "finish C"}));
}

TEST_F(ThreadPoolTest, RemoveAllTasksDisablesEveryTaskAndTheRunningOneIsStillDelivered) {
    ThreadPool pool(2);
    auto a = MakeTask("A", true);
    auto b = MakeTask("B", true);
    auto c = MakeTask("C");
    auto d = MakeTask("D");
    for (auto& t : {a, b, c, d})
        pool.AddTask(t);
    a->started.Wait();
    b->started.Wait();

    pool.RemoveAllTasks();
    for (auto& t : {a, b, c, d})
        EXPECT_FALSE(t->enabled) << t->name;
    EXPECT_TRUE(pool.GetAllTasks().empty());
    EXPECT_TRUE(pool.GetThread(0).GetTasks().empty());
    EXPECT_TRUE(pool.GetThread(1).GetTasks().empty());

    auto e = MakeTask("E");
    pool.AddTask(e);
    a->release.Open();
    b->release.Open();
    ASSERT_TRUE(RunFramesUntil([&] { return Delivered("A") && Delivered("B") && Delivered("E"); }));
    EXPECT_FALSE(journal.Has("execute C"));
    EXPECT_FALSE(journal.Has("execute D"));
}

// A worker's list is empty from the end of Execute until the delivery; a task added then
// must still wait behind the queue.
TEST_F(ThreadPoolTest, TaskAddedWhileAWorkerDeliversQueuesBehindTheWaitingOnes) {
    ThreadPool pool(1);
    auto a = MakeTask("A", true);
    auto b = MakeTask("B");
    auto c = MakeTask("C");
    pool.AddTask(a);
    pool.AddTask(b);
    a->release.Open();
    ASSERT_TRUE(probe::PollUntil([&] { return context->PendingCount() == 1; }));
    ASSERT_FALSE(pool.GetThread(0).HasTasks());

    pool.AddTask(c);
    EXPECT_EQ(pool.GetAllTasks(), TaskList({b, c}));
    ASSERT_TRUE(RunFramesUntil([&] { return Delivered("C"); }));
    EXPECT_EQ(journal.Events(),
              Events({"execute A", "finish A", "execute B", "finish B", "execute C", "finish C"}));
}

TEST_F(ThreadPoolTest, FailingTaskIsLoggedOnceAndThePoolGoesOn) {
    struct Case {
        TaskFault fault;
        bool delivered;
    };
    for (auto [fault, delivered] :
         {Case{TaskFault::InExecute, false}, Case{TaskFault::InOnFinished, true}}) {
        std::string name = fault == TaskFault::InExecute ? "Execute" : "OnFinished";
        SCOPED_TRACE("failing in " + name);
        LogCapture log;
        ThreadPool pool(1);
        auto broken = MakeTask("broken in " + name, false, fault);
        auto next = MakeTask("after " + name);
        pool.AddTask(broken);
        pool.AddTask(next);

        ASSERT_TRUE(RunFramesUntil([&] { return Delivered(next->name); }));
        EXPECT_EQ(Delivered(broken->name), delivered);
        EXPECT_EQ(log.Count(LogLevel::Error), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "broke while"));
    }
}

TEST_F(ThreadPoolTest, DestroyingWithQueuedWorkDropsItWithoutDelivering) {
    for (bool executing : {true, false}) {
        SCOPED_TRACE(executing ? "first task executing" : "first task awaiting delivery");
        std::string suffix = executing ? "1" : "2";
        auto a = MakeTask("A" + suffix, true);
        auto b = MakeTask("B" + suffix);
        std::thread releaser;
        {
            ThreadPool pool(1);
            pool.AddTask(a);
            pool.AddTask(b);
            if (executing) {
                a->started.Wait();
                // Lets Execute return only once the pool may already be stopping.
                releaser = std::thread([&] { a->release.Open(); });
            } else {
                a->release.Open();
                ASSERT_TRUE(probe::PollUntil([&] { return context->PendingCount() == 1; }));
            }
        }
        if (releaser.joinable())
            releaser.join();
        // A completion still queued on the main thread finds its worker gone and does nothing.
        context->RunPending();
        EXPECT_FALSE(Delivered(a->name));
        EXPECT_FALSE(journal.Has("execute " + b->name));
    }
}

TEST_F(ThreadPoolTest, RejectsNoThreadsAndNullTasks) {
    EXPECT_THROW(ThreadPool(0), std::invalid_argument);
    EXPECT_THROW(ThreadPool(-1), std::invalid_argument);
    ThreadPool pool(1);
    EXPECT_THROW(pool.AddTask(nullptr), std::invalid_argument);
    EXPECT_TRUE(pool.GetAllTasks().empty());
}

}  // namespace
}  // namespace tollavex
