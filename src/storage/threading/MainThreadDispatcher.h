#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"

namespace tollavex {

// A parameterless action with an identity, for actions that may need removing: copies of one
// action are equal; two actions made separately are not, even from the same code.
class DispatcherAction {
  public:
    DispatcherAction() = default;
    template <typename Fn>
    requires std::invocable<Fn&> &&(!std::same_as<std::remove_cvref_t<Fn>, DispatcherAction>)
        // Implicit, so that a callable reads as an action.
        DispatcherAction(Fn&& fn)
        : body(std::forward<Fn>(fn)), identity(std::make_shared<Identity>()) {}

    // False when made from an empty function; the drain skips it.
    explicit operator bool() const { return static_cast<bool>(body); }
    void operator()() const { body(); }
    bool operator==(const DispatcherAction& other) const {
        return identity && identity == other.identity;
    }

  private:
    friend class MainThreadDispatcher;
    struct Identity {};
    struct Anonymous {};
    DispatcherAction(Anonymous, std::function<void()> fn) : body(std::move(fn)) {}

    std::function<void()> body;
    // Shared by copies; kept alive by every queued copy, so no later action can reuse it.
    // None for an action queued straight from a callable, which nothing can remove.
    std::shared_ptr<const Identity> identity;
};

// Runs actions queued from any thread on the main thread, once per frame in the order added.
// An action added while a drain runs, from any thread, runs in the next frame.
class MainThreadDispatcher : public Component {
  public:
    // Callable from any thread. Keep a copy of `action` to remove it later.
    void Add(DispatcherAction action);
    // Callable from any thread: queues `fn` with no identity, so it cannot be removed.
    template <typename Fn>
    requires std::invocable<Fn&> &&
        (!std::same_as<std::remove_cvref_t<Fn>, DispatcherAction>)void Add(Fn&& fn) {
        Add(DispatcherAction(DispatcherAction::Anonymous{},
                             std::function<void()>(std::forward<Fn>(fn))));
    }
    // Removes the first queued copy of `action`.
    void Remove(const DispatcherAction& action);
    void Clear();
    size_t QueuedCount() const;

  protected:
    void Update() override { Drain(); }

  private:
    void Drain();

    mutable std::mutex actionsLock;
    std::vector<DispatcherAction> actions;
};

}  // namespace tollavex
