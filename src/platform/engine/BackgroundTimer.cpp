#include "platform/engine/BackgroundTimer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace tollavex {

BackgroundTimer::BackgroundTimer(OnStop onStop) : onStop(onStop), thread([this] { Loop(); }) {}

BackgroundTimer::~BackgroundTimer() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    thread.join();
}

BackgroundTimer& BackgroundTimer::Instance() {
    static BackgroundTimer timer(OnStop::Drop);
    return timer;
}

bool BackgroundTimer::Later(const Entry& a, const Entry& b) {
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void BackgroundTimer::After(std::chrono::milliseconds delay, std::function<void()> work) {
    if (!work)
        return;
    {
        std::lock_guard lock(mutex);
        entries.push_back({std::chrono::steady_clock::now() + std::max(delay, delay.zero()),
                           nextSequence++, std::move(work)});
        std::push_heap(entries.begin(), entries.end(), Later);
    }
    wake.notify_all();
}

size_t BackgroundTimer::PendingCount() const {
    std::lock_guard lock(mutex);
    return entries.size();
}

void BackgroundTimer::RunGuarded(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& e) {
        Log::Error(std::string("Timed work failed: ") + e.what());
    } catch (...) {
        Log::Error("Timed work failed");
    }
}

void BackgroundTimer::Loop() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (entries.empty()) {
            wake.wait(lock);
            continue;
        }
        const auto due = entries.front().due;
        if (std::chrono::steady_clock::now() < due) {
            wake.wait_until(lock, due);
            continue;
        }
        std::pop_heap(entries.begin(), entries.end(), Later);
        Entry next = std::move(entries.back());
        entries.pop_back();
        lock.unlock();
        RunGuarded(next.work);
        next.work = nullptr;  // what the work holds goes here, not under the lock
        lock.lock();
    }
    // Stopping: the rest in due order, or not at all.
    std::vector<Entry> rest;
    while (!entries.empty()) {
        std::pop_heap(entries.begin(), entries.end(), Later);
        rest.push_back(std::move(entries.back()));
        entries.pop_back();
    }
    lock.unlock();
    if (onStop == OnStop::RunNow)
        for (const Entry& entry : rest)
            RunGuarded(entry.work);
}

}  // namespace tollavex
