#include "platform/engine/FrameScheduler.h"

#include <algorithm>

namespace tollavex {

namespace {
thread_local FrameScheduler* currentScheduler = nullptr;
}

FrameScheduler* FrameScheduler::Current() {
    return currentScheduler;
}
void FrameScheduler::SetCurrent(FrameScheduler* scheduler) {
    currentScheduler = scheduler;
}

void FrameScheduler::AtNextFrame(Resumption r) {
    nextFrame.push_back(std::move(r));
}
void FrameScheduler::AtEndOfFrame(Resumption r) {
    endOfFrame.push_back(std::move(r));
}
void FrameScheduler::AtTime(double time, Resumption r) {
    timed.push_back({time, std::move(r)});
}
void FrameScheduler::WhenTrue(std::function<bool()> predicate, Resumption r) {
    conditional.push_back({std::move(predicate), std::move(r)});
}

void FrameScheduler::RunRoutines(uint64_t, double time) {
    now = time;
    // Each list is taken whole first: what a resumed coroutine queues waits for the next frame.
    auto next = std::move(nextFrame);
    nextFrame.clear();
    for (auto& r : next)
        r.Resume();

    auto waiting = std::move(timed);
    timed.clear();
    for (auto& t : waiting) {
        if (!t.r.IsValid())
            continue;
        if (t.time <= now)
            t.r.Resume();
        else
            timed.push_back(std::move(t));
    }

    auto conditions = std::move(conditional);
    conditional.clear();
    for (auto& c : conditions) {
        if (!c.r.IsValid())
            continue;
        if (c.predicate())
            c.r.Resume();
        else
            conditional.push_back(std::move(c));
    }
}

void FrameScheduler::RunEndOfFrame() {
    auto batch = std::move(endOfFrame);
    endOfFrame.clear();
    for (auto& r : batch)
        r.Resume();
}

size_t FrameScheduler::UnguardedWaiterCount() const {
    size_t n = 0;
    for (auto& r : nextFrame)
        n += r.guarded ? 0 : 1;
    for (auto& r : endOfFrame)
        n += r.guarded ? 0 : 1;
    for (auto& t : timed)
        n += t.r.guarded ? 0 : 1;
    for (auto& c : conditional)
        n += c.r.guarded ? 0 : 1;
    return n;
}

void FrameScheduler::DestroyWaitingTasks() {
    std::vector<std::coroutine_handle<>> handles;
    auto collect = [&](const Resumption& r) {
        if (!r.guarded && r.handle)
            handles.push_back(r.handle);
    };
    for (auto& r : nextFrame)
        collect(r);
    for (auto& r : endOfFrame)
        collect(r);
    for (auto& t : timed)
        collect(t.r);
    for (auto& c : conditional)
        collect(c.r);
    nextFrame.clear();
    endOfFrame.clear();
    timed.clear();
    conditional.clear();
    for (auto h : handles)
        h.destroy();
}

}  // namespace tollavex
