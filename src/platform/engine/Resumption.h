#pragma once

#include <concepts>
#include <coroutine>
#include <memory>

namespace tollavex {

// A suspended coroutine to resume later. Routines owned by a component carry a lifetime
// token: once the routine is stopped its token expires and the resumption is skipped.
struct Resumption {
    std::coroutine_handle<> handle;
    std::weak_ptr<void> token;
    bool guarded = false;

    bool IsValid() const { return handle && (!guarded || !token.expired()); }
    void Resume() const {
        if (IsValid())
            handle.resume();
    }

    template <typename Promise>
    static Resumption Of(std::coroutine_handle<Promise> h) {
        Resumption r;
        r.handle = h;
        if constexpr (requires(Promise & p) {
                          { p.LifetimeToken() } -> std::convertible_to<std::weak_ptr<void>>;
                      }) {
            r.token = h.promise().LifetimeToken();
            r.guarded = true;
        }
        return r;
    }
};

}  // namespace tollavex
