#pragma once

#include <coroutine>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

namespace tollavex {

class SynchronizationContext;

// A one-permit lock for coroutines. Acquiring never blocks the thread: a coroutine that finds
// the permit taken suspends, and waiters get the permit in the order they asked for it. A
// released permit goes straight to the first waiter, which resumes through the context it
// waited on (the next frame on the main thread), or at once on a thread without one.
//
//     auto permit = co_await lock.Acquire();   // held until `permit` goes out of scope
class AsyncLock {
    struct Core;
    struct Waiter;

  public:
    AsyncLock();
    AsyncLock(const AsyncLock&) = delete;
    AsyncLock& operator=(const AsyncLock&) = delete;

    // Holding one is holding the permit; it goes back when destroyed or on Release().
    class [[nodiscard]] Permit {
      public:
        Permit() = default;
        Permit(Permit&& other) noexcept = default;
        Permit& operator=(Permit&& other) noexcept;
        ~Permit() { Release(); }

        void Release();
        bool IsHeld() const { return core != nullptr; }

      private:
        friend class AsyncLock;
        explicit Permit(std::shared_ptr<Core> core) : core(std::move(core)) {}
        std::shared_ptr<Core> core;
    };

    // What co_await lock.Acquire() waits on. A coroutine destroyed while it waits leaves the
    // queue, and passes the permit on if it had already been handed to it.
    class [[nodiscard]] Acquisition {
      public:
        Acquisition(const Acquisition&) = delete;
        Acquisition& operator=(const Acquisition&) = delete;
        ~Acquisition();

        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> handle);
        Permit await_resume();

      private:
        friend class AsyncLock;
        explicit Acquisition(std::shared_ptr<Core> core) : core(std::move(core)) {}
        std::shared_ptr<Core> core;
        std::shared_ptr<Waiter> waiter;
        bool permitTaken = false;
    };

    Acquisition Acquire() { return Acquisition(core); }

    bool IsHeld() const;
    size_t WaitingCount() const;

  private:
    // Shared with permits and waiters, so a permit may outlive the lock object.
    std::shared_ptr<Core> core;
};

}  // namespace tollavex
