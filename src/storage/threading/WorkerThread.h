#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/SynchronizationContext.h"

namespace tollavex {

// One of the app's own background threads. It executes its assigned tasks one at a time,
// oldest first, and delivers each one on its home thread: the thread that constructed it.
class WorkerThread {
  public:
    class Task {
      public:
        virtual ~Task() = default;
        // On the worker thread. Tasks catch their own errors; one that escapes is logged and
        // the task is not delivered.
        virtual void Execute() = 0;
        // On the home thread, after Execute: delivers the result.
        virtual void OnFinished() = 0;
        // On the caller's thread when the task is added; may be called more than once.
        virtual void Enable() = 0;
        // On the caller's thread when the task is removed; may be called more than once. A task
        // already executing is not interrupted and is still delivered.
        virtual void Disable() = 0;
    };

    class OnTaskFinishedListener {
      public:
        virtual ~OnTaskFinishedListener() = default;
        // On the home thread, after the task's OnFinished.
        virtual void OnTaskFinished(WorkerThread& workerThread,
                                    std::shared_ptr<Task> finishedTask) = 0;
    };

    // Captures the calling thread's synchronisation context as the home and starts the thread.
    WorkerThread();
    // Stops the thread (see Stop).
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Throws std::invalid_argument for a null task.
    void AddTask(std::shared_ptr<Task> task);
    // Removes the first copy of `task`; a running task still finishes and is delivered.
    void RemoveTask(const std::shared_ptr<Task>& task);
    void RemoveAllTasks();
    // A copy of the assigned tasks, oldest first; the running task stays first until it has
    // executed.
    std::vector<std::shared_ptr<Task>> GetTasks() const;
    bool HasTasks() const;
    // The task being executed or delivered; none between tasks.
    std::shared_ptr<Task> GetCurrentTask() const;

    // Listeners are not owned and must outlive their registration.
    void AddListener(OnTaskFinishedListener& listener);
    // Removes the first registration of `listener`.
    void RemoveListener(OnTaskFinishedListener& listener);
    void RemoveAllListeners();

    // Ends the thread: waits for a running Execute or delivery to return, then drops every
    // undelivered task without calling it again. Idempotent. Not to be called from the worker
    // thread or from within a task's delivery.
    void Stop();

  private:
    struct Handoff;

    void Run();
    // Hands the completion step to the home context and waits until it has run; false when the
    // worker was stopped instead.
    bool Deliver(const std::shared_ptr<Task>& task, bool executed);
    void Complete(const std::shared_ptr<Task>& task, bool executed);

    std::shared_ptr<SynchronizationContext> context;

    mutable std::mutex taskLock;
    std::condition_variable taskAdded;
    std::vector<std::shared_ptr<Task>> tasks;
    std::shared_ptr<Task> currentTask;
    bool stopping = false;

    std::recursive_mutex listenerLock;
    std::vector<OnTaskFinishedListener*> listeners;

    // Shared with the posted completion step, which may outlive this worker in the context's
    // queue.
    std::shared_ptr<Handoff> handoff;
    std::thread thread;
};

}  // namespace tollavex
