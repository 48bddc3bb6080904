#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace tollavex {

// Where continuations of asynchronous work run. The main thread's context is the engine's
// posted-callback queue, drained once per frame; a thread without one runs callbacks inline.
class SynchronizationContext {
  public:
    virtual ~SynchronizationContext() = default;
    // Runs `fn` later on the context's thread. Callable from any thread.
    virtual void Post(std::function<void()> fn) = 0;
    // Runs `fn` on the context's thread and returns once it has run (or was dropped because
    // the context closed). Inline when called on the context's own thread.
    virtual void Send(std::function<void()> fn) = 0;

    // The context of the calling thread; null when it has none.
    static std::shared_ptr<SynchronizationContext> Current();
    static void SetCurrent(std::shared_ptr<SynchronizationContext> context);
};

// The posted-callback queue of the main thread.
class MainThreadContext final : public SynchronizationContext,
                                public std::enable_shared_from_this<MainThreadContext> {
  public:
    MainThreadContext();

    void Post(std::function<void()> fn) override;
    void Send(std::function<void()> fn) override;

    // Runs the callbacks posted before this call; later posts wait for the next call.
    // Returns how many ran.
    size_t RunPending();
    size_t PendingCount() const;
    bool IsOwnerThread() const { return std::this_thread::get_id() == owner; }
    // After closing, posts are dropped (Send returns at once) and waiting senders are released.
    void Close();

  private:
    std::thread::id owner;
    mutable std::mutex mutex;
    std::condition_variable ran;
    std::deque<std::function<void()>> queue;
    bool closed = false;
};

}  // namespace tollavex
