#include "storage/threading/WorkerThread.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"

namespace tollavex {

namespace {

// The home of a worker built on a thread without a context: callbacks run on the caller.
class CallingThreadContext final : public SynchronizationContext {
  public:
    void Post(std::function<void()> fn) override { fn(); }
    void Send(std::function<void()> fn) override { fn(); }
};

// Runs `fn` and logs what escapes it; true when nothing did.
template <typename Fn>
bool Guarded(const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " failed");
    }
    return false;
}

template <typename List, typename Item>
void EraseFirst(List& list, const Item& item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

struct WorkerThread::Handoff {
    std::mutex mutex;
    std::condition_variable changed;
    bool stopping = false;
    bool delivering = false;
    bool delivered = false;
};

WorkerThread::WorkerThread()
    : context(SynchronizationContext::Current()), handoff(std::make_shared<Handoff>()) {
    if (!context)
        context = std::make_shared<CallingThreadContext>();
    thread = std::thread([this] { Run(); });
}

WorkerThread::~WorkerThread() {
    Stop();
}

void WorkerThread::Stop() {
    {
        std::lock_guard lock(taskLock);
        stopping = true;
    }
    taskAdded.notify_all();
    {
        // A delivery already under way finishes; one still queued on the home thread is dropped.
        std::unique_lock lock(handoff->mutex);
        handoff->stopping = true;
        handoff->changed.notify_all();
        handoff->changed.wait(lock, [&] { return !handoff->delivering; });
    }
    if (thread.joinable())
        thread.join();
}

void WorkerThread::AddTask(std::shared_ptr<Task> task) {
    if (!task)
        throw std::invalid_argument("A worker thread cannot run a null task");
    task->Enable();
    {
        std::lock_guard lock(taskLock);
        tasks.push_back(std::move(task));
    }
    taskAdded.notify_one();
}

void WorkerThread::RemoveTask(const std::shared_ptr<Task>& task) {
    if (!task)
        return;
    task->Disable();
    std::lock_guard lock(taskLock);
    EraseFirst(tasks, task);
}

void WorkerThread::RemoveAllTasks() {
    std::vector<std::shared_ptr<Task>> removed;
    {
        std::lock_guard lock(taskLock);
        removed.swap(tasks);
    }
    // Task code runs outside the task lock so that Disable may call back into this worker.
    for (auto& task : removed)
        task->Disable();
}

std::vector<std::shared_ptr<WorkerThread::Task>> WorkerThread::GetTasks() const {
    std::lock_guard lock(taskLock);
    return tasks;
}

bool WorkerThread::HasTasks() const {
    std::lock_guard lock(taskLock);
    return !tasks.empty();
}

std::shared_ptr<WorkerThread::Task> WorkerThread::GetCurrentTask() const {
    std::lock_guard lock(taskLock);
    return currentTask;
}

void WorkerThread::AddListener(OnTaskFinishedListener& listener) {
    std::lock_guard lock(listenerLock);
    listeners.push_back(&listener);
}

void WorkerThread::RemoveListener(OnTaskFinishedListener& listener) {
    std::lock_guard lock(listenerLock);
    EraseFirst(listeners, &listener);
}

void WorkerThread::RemoveAllListeners() {
    std::lock_guard lock(listenerLock);
    listeners.clear();
}

void WorkerThread::Run() {
    while (true) {
        std::shared_ptr<Task> task;
        {
            std::unique_lock lock(taskLock);
            taskAdded.wait(lock, [&] { return stopping || !tasks.empty(); });
            if (stopping)
                return;
            task = tasks.front();
            currentTask = task;
        }
        // An escaping error would end the process from this thread; the task is dropped instead.
        bool executed = false;
        {
            const BackgroundPool::OutsideWork busy;  // frame budgets wait for it
            executed = Guarded("Worker task", [&] { task->Execute(); });
        }
        {
            std::lock_guard lock(taskLock);
            EraseFirst(tasks, task);
        }
        bool delivered = Deliver(task, executed);
        {
            std::lock_guard lock(taskLock);
            currentTask.reset();
        }
        if (!delivered)
            return;
    }
}

bool WorkerThread::Deliver(const std::shared_ptr<Task>& task, bool executed) {
    // Posted and awaited here rather than sent, so that Stop can release a worker whose home
    // thread no longer runs its callbacks.
    auto state = handoff;
    {
        std::lock_guard lock(state->mutex);
        if (state->stopping)
            return false;
        state->delivered = false;
    }
    context->Post([this, state, task, executed] {
        {
            std::lock_guard lock(state->mutex);
            if (state->stopping)
                return;
            state->delivering = true;
        }
        Complete(task, executed);
        std::lock_guard lock(state->mutex);
        state->delivering = false;
        state->delivered = true;
        state->changed.notify_all();
    });
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return state->delivered || state->stopping; });
    return state->delivered;
}

void WorkerThread::Complete(const std::shared_ptr<Task>& task, bool executed) {
    // Each call is guarded on its own: a failed delivery must still reach the listeners, or a
    // pool would never hand its waiting tasks on.
    if (executed)
        Guarded("Worker task delivery", [&] { task->OnFinished(); });
    std::lock_guard lock(listenerLock);
    auto toldListeners = listeners;
    for (auto* listener : toldListeners)
        Guarded("Task-finished listener", [&] { listener->OnTaskFinished(*this, task); });
}

}  // namespace tollavex
