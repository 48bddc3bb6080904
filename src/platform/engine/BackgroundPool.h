#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tollavex {

// The platform's task pool: background threads for file access and encoding work.
// One pool per process, created at first use.
class BackgroundPool {
  public:
    static BackgroundPool& Instance();

    explicit BackgroundPool(size_t threadCount);
    ~BackgroundPool();
    BackgroundPool(const BackgroundPool&) = delete;
    BackgroundPool& operator=(const BackgroundPool&) = delete;

    void Run(std::function<void()> work);
    // Blocks until no work is queued or running.
    void WaitIdle();
    bool IsIdle() const;

    // Marks work of the app's own threads beside the pool (the table reader's worker) for as
    // long as it lives, so that frame budgets wait for it as for the pool's own work.
    class OutsideWork {
      public:
        OutsideWork();
        ~OutsideWork();
        OutsideWork(const OutsideWork&) = delete;
        OutsideWork& operator=(const OutsideWork&) = delete;
    };
    // As WaitIdle, for at most `limit` and also for outside work; true when all is quiet.
    bool WaitQuietFor(std::chrono::microseconds limit);

  private:
    void WorkerLoop();

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    size_t running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace tollavex
