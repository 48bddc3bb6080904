#include "storage/threading/ThreadPool.h"

#include <algorithm>
#include <stdexcept>

namespace tollavex {

ThreadPool::ThreadPool(int threadCount) {
    // A pool without workers would accept tasks and never run them.
    if (threadCount < 1)
        throw std::invalid_argument("A thread pool needs at least one thread");
    threads.reserve(static_cast<size_t>(threadCount));
    for (int i = 0; i < threadCount; ++i) {
        threads.push_back(std::make_unique<WorkerThread>());
        threads.back()->AddListener(*this);
    }
}

ThreadPool::~ThreadPool() {
    // Every worker stops before any is destroyed, so a delivery still under way on one of them
    // finds the others intact. No pool lock here: that delivery may need it to finish.
    for (auto& thread : threads)
        thread->Stop();
}

void ThreadPool::AddTask(std::shared_ptr<WorkerThread::Task> task) {
    if (!task)
        throw std::invalid_argument("A thread pool cannot run a null task");
    task->Enable();
    std::lock_guard lock(poolLock);
    // While tasks wait, a new one queues behind them even if a worker's list is empty: that
    // worker may still be delivering, and a direct hand-over would overtake the queue.
    if (tasks.empty() && AssignToFreeWorker(task))
        return;
    tasks.push_back(std::move(task));
}

void ThreadPool::RemoveTask(const std::shared_ptr<WorkerThread::Task>& task) {
    if (!task)
        return;
    task->Disable();
    std::lock_guard lock(poolLock);
    for (auto& thread : threads)
        thread->RemoveTask(task);
    auto it = std::find(tasks.begin(), tasks.end(), task);
    if (it != tasks.end())
        tasks.erase(it);
}

void ThreadPool::RemoveAllTasks() {
    std::lock_guard lock(poolLock);
    for (auto& thread : threads)
        thread->RemoveAllTasks();
    for (auto& task : tasks)
        task->Disable();
    tasks.clear();
}

std::vector<std::shared_ptr<WorkerThread::Task>> ThreadPool::GetAllTasks() const {
    std::lock_guard lock(poolLock);
    std::vector<std::shared_ptr<WorkerThread::Task>> all;
    for (auto& thread : threads) {
        auto assigned = thread->GetTasks();
        all.insert(all.end(), assigned.begin(), assigned.end());
    }
    all.insert(all.end(), tasks.begin(), tasks.end());
    return all;
}

void ThreadPool::OnTaskFinished(WorkerThread& /*workerThread*/,
                                std::shared_ptr<WorkerThread::Task> /*finishedTask*/) {
    std::lock_guard lock(poolLock);
    if (tasks.empty())
        return;
    auto next = std::move(tasks.front());
    tasks.pop_front();
    next->Enable();
    // Every worker is busy only when a task went straight to the finishing one while it was
    // delivering; the waiting task then keeps its place at the head of the queue.
    if (!AssignToFreeWorker(next))
        tasks.push_front(std::move(next));
}

bool ThreadPool::AssignToFreeWorker(const std::shared_ptr<WorkerThread::Task>& task) {
    for (auto& thread : threads) {
        if (!thread->HasTasks()) {
            thread->AddTask(task);
            return true;
        }
    }
    return false;
}

}  // namespace tollavex
