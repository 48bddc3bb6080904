#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tollavex {

// Runs work on one background thread of its own once its time has come, in order of due time
// (work due at the same moment in the order it was added). A wait never holds a thread of the
// task pool, so long time-outs cost nothing while they run. Used by the cloud save's
// time-outs and by the local game services, whose answers come after a delay.
class BackgroundTimer {
  public:
    // What becomes of work still waiting when the timer is destroyed.
    enum class OnStop { Drop, RunNow };

    explicit BackgroundTimer(OnStop onStop = OnStop::Drop);
    ~BackgroundTimer();
    BackgroundTimer(const BackgroundTimer&) = delete;
    BackgroundTimer& operator=(const BackgroundTimer&) = delete;

    // The process-wide timer; work still waiting when the process ends is dropped.
    static BackgroundTimer& Instance();

    // Callable from any thread. Errors of `work` are logged.
    void After(std::chrono::milliseconds delay, std::function<void()> work);
    // Work added and not yet started.
    size_t PendingCount() const;

  private:
    struct Entry {
        std::chrono::steady_clock::time_point due;
        uint64_t sequence = 0;
        std::function<void()> work;
    };
    static bool Later(const Entry& a, const Entry& b);
    void Loop();
    static void RunGuarded(const std::function<void()>& work);

    const OnStop onStop;
    mutable std::mutex mutex;
    std::condition_variable wake;
    // A heap: the entry due first is at the front.
    std::vector<Entry> entries;
    uint64_t nextSequence = 0;
    bool stopping = false;
    std::thread thread;
};

}  // namespace tollavex
