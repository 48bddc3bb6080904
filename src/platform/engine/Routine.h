#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

namespace tollavex {

// A frame-stepped routine: a coroutine owned by a component that waits with NextFrame,
// EndOfFrame, Seconds, Until or on a Task, and is stopped with its component. Created
// suspended; Component::StartRoutine runs it to its first wait.
class [[nodiscard]] Routine {
  public:
    struct promise_type {
        std::shared_ptr<char> lifetime = std::make_shared<char>(0);
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
        std::weak_ptr<void> LifetimeToken() const { return lifetime; }
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle(h) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(handle); }
    bool IsDone() const { return !handle || handle.done(); }
    void Resume() {
        if (handle && !handle.done())
            handle.resume();
    }
    std::exception_ptr Error() const { return handle ? handle.promise().error : nullptr; }
    void Reset() {
        if (handle)
            handle.destroy();
        handle = {};
    }

  private:
    std::coroutine_handle<promise_type> handle;
};

}  // namespace tollavex
