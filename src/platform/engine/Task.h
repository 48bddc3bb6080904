#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resumption.h"
#include "platform/engine/SynchronizationContext.h"

namespace tollavex {

namespace detail {

inline std::string DescribeError(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// What a task and its awaiters share. A task that fails and is never awaited or inspected logs
// its error when the last reference goes, so no failure passes unseen.
template <typename T>
struct TaskState {
    std::mutex mutex;
    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    Resumption continuation;

    ~TaskState() {
        if (done && error && !observed) {
            Log::Error("Unobserved task failure: " + DescribeError(error));
        }
        // A task frame torn down before finishing (engine shutdown) takes its waiting caller with
        // it.
        if (!done && continuation.handle && !continuation.guarded)
            continuation.handle.destroy();
    }

    void Complete() {
        Resumption next;
        {
            std::lock_guard lock(mutex);
            done = true;
            next = std::exchange(continuation, {});
        }
        next.Resume();
    }
};

template <typename T, typename Derived>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

    std::suspend_never initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(std::coroutine_handle<Derived> h) noexcept {
            auto s = h.promise().state;
            h.destroy();
            s->Complete();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

}  // namespace detail

namespace detail {

// What Task<T> and Task<void> have in common: completion, failure and awaiting.
template <typename T>
class TaskHandle {
  public:
    using State = TaskState<T>;

    TaskHandle() = default;
    explicit TaskHandle(std::shared_ptr<State> s) : state(std::move(s)) {}

    bool IsValid() const { return state != nullptr; }
    bool IsCompleted() const {
        std::lock_guard lock(state->mutex);
        return state->done;
    }
    bool IsFaulted() const {
        std::lock_guard lock(state->mutex);
        state->observed = true;
        return state->done && state->error;
    }
    std::exception_ptr Error() const {
        std::lock_guard lock(state->mutex);
        state->observed = true;
        return state->error;
    }

    bool await_ready() const { return IsCompleted(); }
    template <typename P>
    bool await_suspend(std::coroutine_handle<P> h) const {
        std::lock_guard lock(state->mutex);
        if (state->done)
            return false;
        state->continuation = Resumption::Of(h);
        return true;
    }

  protected:
    // Marks the outcome as seen and rethrows a failure.
    void RethrowIfFailed() const {
        std::lock_guard lock(state->mutex);
        state->observed = true;
        if (state->error)
            std::rethrow_exception(state->error);
    }

    std::shared_ptr<State> state;
};

}  // namespace detail

// An asynchronous operation as a coroutine. It starts at once, runs until its first wait and
// completes later; awaiting it resumes the awaiter where the task completed (the main thread
// for every task the app starts there). Dropping the Task does not stop the work.
template <typename T = void>
class [[nodiscard]] Task : public detail::TaskHandle<T> {
  public:
    struct promise_type : detail::TaskPromiseBase<T, promise_type> {
        Task get_return_object() { return Task(this->state); }
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
        }
    };

    using detail::TaskHandle<T>::TaskHandle;

    // The result of a completed task; rethrows its error.
    T& Result() const {
        this->RethrowIfFailed();
        return *this->state->value;
    }
    T await_resume() const { return std::move(Result()); }
};

template <>
class [[nodiscard]] Task<void> : public detail::TaskHandle<void> {
  public:
    struct promise_type : detail::TaskPromiseBase<void, promise_type> {
        Task get_return_object() { return Task(this->state); }
        void return_void() {}
    };

    using detail::TaskHandle<void>::TaskHandle;

    void Result() const { RethrowIfFailed(); }
    void await_resume() const { Result(); }
};

// co_await RunInBackground(fn): runs fn on the background pool, then resumes on the awaiting
// thread's context (inline on the pool thread when the awaiter had none). Errors of fn are
// rethrown at the co_await. Name the awaiter before awaiting it (`RunInBackground work(...);
// co_await work;`): GCC 12 destroys a lambda-holding temporary in a co_await expression twice.
// Likewise keep every co_await the whole of its statement or initializer: GCC 12 miscompiles
// an await inside a conditional expression (`co_await a ? b() : c()` corrupts the tasks).
template <typename Fn>
class RunInBackground {
  public:
    using Result = std::invoke_result_t<Fn&>;

    explicit RunInBackground(Fn f) : block(std::make_shared<Block>(std::move(f))) {}

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto resume = Resumption::Of(h);
        auto context = SynchronizationContext::Current();
        // The block is shared so that a routine stopped meanwhile leaves nothing dangling.
        BackgroundPool::Instance().Run([b = block, resume, context] {
            try {
                if constexpr (std::is_void_v<Result>) {
                    b->fn();
                } else {
                    b->result.emplace(b->fn());
                }
            } catch (...) {
                b->error = std::current_exception();
            }
            if (context) {
                context->Post([resume] { resume.Resume(); });
            } else {
                resume.Resume();
            }
        });
    }
    Result await_resume() {
        if (block->error)
            std::rethrow_exception(block->error);
        if constexpr (!std::is_void_v<Result>)
            return std::move(*block->result);
    }

  private:
    struct Block {
        explicit Block(Fn f) : fn(std::move(f)) {}
        Fn fn;
        std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>> result{};
        std::exception_ptr error;
    };
    std::shared_ptr<Block> block;
};

// A task that is already complete with `value`.
template <typename T>
Task<T> FromResult(T value) {
    co_return value;
}

}  // namespace tollavex
