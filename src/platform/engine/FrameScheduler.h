#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Resumption.h"

namespace tollavex {

// Holds coroutines waiting on frame events and resumes them at their point of the frame.
class FrameScheduler {
  public:
    // The scheduler of the calling thread's engine; null off the main thread.
    static FrameScheduler* Current();
    static void SetCurrent(FrameScheduler* scheduler);

    void AtNextFrame(Resumption r);
    void AtEndOfFrame(Resumption r);
    void AtTime(double time, Resumption r);
    void WhenTrue(std::function<bool()> predicate, Resumption r);

    // The routines point of the frame: next-frame, timed and conditional waits.
    void RunRoutines(uint64_t frame, double time);
    void RunEndOfFrame();

    double Now() const { return now; }
    // Waiters that are not owned by a component (asynchronous tasks).
    size_t UnguardedWaiterCount() const;
    // Frees the frames of waiting tasks at shutdown.
    void DestroyWaitingTasks();

  private:
    struct Timed {
        double time;
        Resumption r;
    };
    struct Conditional {
        std::function<bool()> predicate;
        Resumption r;
    };
    std::vector<Resumption> nextFrame;
    std::vector<Resumption> endOfFrame;
    std::vector<Timed> timed;
    std::vector<Conditional> conditional;
    double now = 0;
};

// co_await NextFrame{}: resumes at the routines point of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        FrameScheduler::Current()->AtNextFrame(Resumption::Of(h));
    }
    void await_resume() const noexcept {}
};

// co_await EndOfFrame{}: resumes after this frame's render.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        FrameScheduler::Current()->AtEndOfFrame(Resumption::Of(h));
    }
    void await_resume() const noexcept {}
};

// co_await Seconds{s}: resumes at the first frame whose frame time is s seconds later.
struct Seconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        auto* s = FrameScheduler::Current();
        s->AtTime(s->Now() + seconds, Resumption::Of(h));
    }
    void await_resume() const noexcept {}
};

// co_await Until{pred}: checks once now, then once per frame until pred holds.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        FrameScheduler::Current()->WhenTrue(predicate, Resumption::Of(h));
    }
    void await_resume() const noexcept {}
};

}  // namespace tollavex
