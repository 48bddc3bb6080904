#include "storage/threading/WorkerThread.h"

#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "storage/threading/ProbeTask.h"

namespace tollavex {
namespace {

using probe::Journal;
using probe::ProbeTask;
using Events = std::vector<std::string>;

// Writes "told X" with the task's name and checks it is told by the right worker.
class RecordingListener final : public WorkerThread::OnTaskFinishedListener {
  public:
    RecordingListener(Journal& journal, std::string label)
        : journal(journal), label(std::move(label)) {}
    void OnTaskFinished(WorkerThread& workerThread,
                        std::shared_ptr<WorkerThread::Task> finishedTask) override {
        auto* task = dynamic_cast<ProbeTask*>(finishedTask.get());
        journal.Write(label + " told " + (task ? task->name : "?"));
        lastWorker = &workerThread;
    }
    WorkerThread* lastWorker = nullptr;

  private:
    Journal& journal;
    std::string label;
};

class WorkerThreadTest : public ::testing::Test {
  protected:
    Journal journal;
};

TEST_F(WorkerThreadTest, WithoutAHomeContextDeliversOnTheWorkerThreadThenTellsListenersInOrder) {
    probe::ContextScope noContext{nullptr};
    {
        WorkerThread worker;
        RecordingListener first(journal, "first");
        RecordingListener second(journal, "second");
        RecordingListener removed(journal, "removed");
        worker.AddListener(first);
        worker.AddListener(removed);
        worker.AddListener(second);
        worker.RemoveListener(removed);

        auto task = std::make_shared<ProbeTask>("A", journal);
        worker.AddTask(task);
        EXPECT_TRUE(task->enabled);
        // No frames run here: the delivery happens on the worker itself.
        ASSERT_TRUE(probe::PollUntil([&] { return journal.Has("second told A"); }));

        EXPECT_EQ(journal.Events(),
                  Events({"execute A", "finish A", "first told A", "second told A"}));
        EXPECT_EQ(journal.ThreadOf("finish A"), journal.ThreadOf("execute A"));
        EXPECT_NE(journal.ThreadOf("finish A"), std::this_thread::get_id());
        EXPECT_EQ(first.lastWorker, &worker);
        EXPECT_TRUE(probe::PollUntil([&] { return worker.GetCurrentTask() == nullptr; }));
    }
}

TEST_F(WorkerThreadTest, RemovingTheRunningTaskEmptiesTheListButItIsStillDelivered) {
    auto context = std::make_shared<MainThreadContext>();
    probe::ContextScope scope{context};
    WorkerThread worker;
    auto a = std::make_shared<ProbeTask>("A", journal, /*hold=*/true);
    auto b = std::make_shared<ProbeTask>("B", journal);
    worker.AddTask(a);
    worker.AddTask(b);
    a->started.Wait();

    worker.RemoveTask(a);
    EXPECT_FALSE(a->enabled);
    EXPECT_EQ(worker.GetTasks(), std::vector<std::shared_ptr<WorkerThread::Task>>({b}));
    EXPECT_EQ(worker.GetCurrentTask(), a);

    a->release.Open();
    ASSERT_TRUE(
        probe::PollUntil([&] { return journal.Has("finish B"); }, [&] { context->RunPending(); }));
    EXPECT_EQ(journal.Events(), Events({"execute A", "finish A", "execute B", "finish B"}));
}

}  // namespace
}  // namespace tollavex
