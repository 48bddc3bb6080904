#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <mutex>
#include <vector>

#include "storage/threading/WorkerThread.h"

namespace tollavex {

// A fixed set of worker threads sharing one first-in, first-out queue of waiting tasks. A task
// goes to a worker with nothing assigned; a waiting task moves to a worker when a task is
// delivered. With one worker, tasks execute and are delivered strictly in the order added.
// Construct on the home thread: every worker delivers there.
class ThreadPool final : public WorkerThread::OnTaskFinishedListener {
  public:
    // Throws std::invalid_argument when threadCount is below one.
    explicit ThreadPool(int threadCount);
    // Stops every worker; tasks not yet delivered are dropped.
    ~ThreadPool() override;
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Throws std::invalid_argument for a null task.
    void AddTask(std::shared_ptr<WorkerThread::Task> task);
    void RemoveTask(const std::shared_ptr<WorkerThread::Task>& task);
    void RemoveAllTasks();
    // Every worker's tasks in worker order, then the waiting tasks in queue order.
    std::vector<std::shared_ptr<WorkerThread::Task>> GetAllTasks() const;

    void OnTaskFinished(WorkerThread& workerThread,
                        std::shared_ptr<WorkerThread::Task> finishedTask) override;

    size_t ThreadCount() const { return threads.size(); }
    WorkerThread& GetThread(size_t index) { return *threads.at(index); }

  private:
    // Gives `task` to the first worker with nothing assigned; false when every worker is busy.
    bool AssignToFreeWorker(const std::shared_ptr<WorkerThread::Task>& task);

    // Re-entrant: OnTaskFinished hands on a waiting task while holding it.
    mutable std::recursive_mutex poolLock;
    std::list<std::shared_ptr<WorkerThread::Task>> tasks;
    std::vector<std::unique_ptr<WorkerThread>> threads;
};

}  // namespace tollavex
