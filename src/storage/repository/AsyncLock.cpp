#include "storage/repository/AsyncLock.h"

#include <algorithm>
#include <utility>

#include "platform/engine/SynchronizationContext.h"

namespace tollavex {

struct AsyncLock::Waiter {
    std::coroutine_handle<> handle;
    std::shared_ptr<SynchronizationContext> context;
    bool granted = false;
    bool abandoned = false;
};

struct AsyncLock::Core : std::enable_shared_from_this<AsyncLock::Core> {
    mutable std::mutex mutex;
    bool held = false;
    std::deque<std::shared_ptr<Waiter>> waiters;

    // Hands the permit to the first waiter, or frees it when nobody waits. The permit stays
    // taken while it travels to the waiter, so nobody arriving meanwhile can jump the queue.
    void Release() {
        std::shared_ptr<Waiter> next;
        {
            std::lock_guard lock(mutex);
            if (waiters.empty()) {
                held = false;
                return;
            }
            next = std::move(waiters.front());
            waiters.pop_front();
            next->granted = true;
        }
        auto resume = [self = shared_from_this(), next] {
            {
                std::lock_guard lock(self->mutex);
                if (next->abandoned)
                    return;
            }
            next->handle.resume();
        };
        if (next->context)
            next->context->Post(std::move(resume));
        else
            resume();
    }
};

AsyncLock::AsyncLock() : core(std::make_shared<Core>()) {}

bool AsyncLock::IsHeld() const {
    std::lock_guard lock(core->mutex);
    return core->held;
}

size_t AsyncLock::WaitingCount() const {
    std::lock_guard lock(core->mutex);
    return core->waiters.size();
}

AsyncLock::Permit& AsyncLock::Permit::operator=(Permit&& other) noexcept {
    if (this != &other) {
        Release();
        core = std::move(other.core);
    }
    return *this;
}

void AsyncLock::Permit::Release() {
    if (auto taken = std::exchange(core, nullptr))
        taken->Release();
}

bool AsyncLock::Acquisition::await_suspend(std::coroutine_handle<> handle) {
    std::lock_guard lock(core->mutex);
    if (!core->held) {
        core->held = true;
        return false;
    }
    waiter = std::make_shared<Waiter>();
    waiter->handle = handle;
    waiter->context = SynchronizationContext::Current();
    core->waiters.push_back(waiter);
    return true;
}

AsyncLock::Permit AsyncLock::Acquisition::await_resume() {
    permitTaken = true;
    return Permit(core);
}

AsyncLock::Acquisition::~Acquisition() {
    if (!waiter || permitTaken)
        return;
    bool passOn = false;
    {
        std::lock_guard lock(core->mutex);
        waiter->abandoned = true;
        if (waiter->granted) {
            passOn = true;
        } else {
            auto& queue = core->waiters;
            queue.erase(std::remove(queue.begin(), queue.end(), waiter), queue.end());
        }
    }
    if (passOn)
        core->Release();
}

}  // namespace tollavex
