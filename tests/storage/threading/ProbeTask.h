#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/engine/SynchronizationContext.h"
#include "storage/threading/WorkerThread.h"

namespace tollavex::probe {

// Opens once; any number of threads wait for it.
class Gate {
  public:
    void Open() {
        {
            std::lock_guard lock(mutex);
            open = true;
        }
        opened.notify_all();
    }
    void Wait() {
        std::unique_lock lock(mutex);
        opened.wait(lock, [&] { return open; });
    }

  private:
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
};

// Task events from every thread in one order, each with the thread it happened on.
class Journal {
  public:
    void Write(std::string event) {
        std::lock_guard lock(mutex);
        entries.push_back({std::move(event), std::this_thread::get_id()});
    }
    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (auto& e : entries)
            out.push_back(e.event);
        return out;
    }
    bool Has(const std::string& event) const { return ThreadOf(event).has_value(); }
    std::optional<std::thread::id> ThreadOf(const std::string& event) const {
        std::lock_guard lock(mutex);
        for (auto& e : entries)
            if (e.event == event)
                return e.thread;
        return std::nullopt;
    }

  private:
    struct Entry {
        std::string event;
        std::thread::id thread;
    };
    mutable std::mutex mutex;
    std::vector<Entry> entries;
};

enum class TaskFault { None, InExecute, InOnFinished };

// Writes "execute X" and "finish X" to its journal. A held task opens `started` and then
// waits for `release` before its Execute returns.
class ProbeTask final : public WorkerThread::Task {
  public:
    ProbeTask(std::string name, Journal& journal, bool hold = false,
              TaskFault fault = TaskFault::None)
        : name(std::move(name)), journal(journal), hold(hold), fault(fault) {}

    void Execute() override {
        journal.Write("execute " + name);
        started.Open();
        if (hold)
            release.Wait();
        if (fault == TaskFault::InExecute)
            throw std::runtime_error(name + " broke while executing");
    }
    void OnFinished() override {
        journal.Write("finish " + name);
        if (fault == TaskFault::InOnFinished)
            throw std::runtime_error(name + " broke while delivering");
    }
    void Enable() override { enabled = true; }
    void Disable() override { enabled = false; }

    const std::string name;
    Gate started;
    Gate release;
    std::atomic<bool> enabled{false};

  private:
    Journal& journal;
    const bool hold;
    const TaskFault fault;
};

// Polls `done`, running `frame` between polls. The bound only turns a hang into a failure.
inline bool PollUntil(
    const std::function<bool()>& done, const std::function<void()>& frame = [] {}) {
    for (int i = 0; i < 20000; ++i) {
        if (done())
            return true;
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

// Makes `context` (none allowed) the calling thread's context and puts the old one back after.
class ContextScope {
  public:
    explicit ContextScope(std::shared_ptr<SynchronizationContext> context)
        : previous(SynchronizationContext::Current()) {
        SynchronizationContext::SetCurrent(std::move(context));
    }
    ~ContextScope() { SynchronizationContext::SetCurrent(previous); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

  private:
    std::shared_ptr<SynchronizationContext> previous;
};

}  // namespace tollavex::probe
