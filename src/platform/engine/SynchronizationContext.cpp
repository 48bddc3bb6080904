#include "platform/engine/SynchronizationContext.h"

#include "platform/engine/Log.h"

namespace tollavex {

namespace {
thread_local std::shared_ptr<SynchronizationContext> currentContext;
}

std::shared_ptr<SynchronizationContext> SynchronizationContext::Current() {
    return currentContext;
}

void SynchronizationContext::SetCurrent(std::shared_ptr<SynchronizationContext> context) {
    currentContext = std::move(context);
}

MainThreadContext::MainThreadContext() : owner(std::this_thread::get_id()) {}

void MainThreadContext::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex);
    if (closed)
        return;
    queue.push_back(std::move(fn));
}

void MainThreadContext::Send(std::function<void()> fn) {
    if (IsOwnerThread()) {
        fn();
        return;
    }
    auto done = std::make_shared<bool>(false);
    std::unique_lock lock(mutex);
    if (closed)
        return;
    queue.push_back([fn = std::move(fn), done, this] {
        fn();
        std::lock_guard inner(mutex);
        *done = true;
        ran.notify_all();
    });
    ran.wait(lock, [&] { return *done || closed; });
}

size_t MainThreadContext::RunPending() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(queue);
    }
    for (auto& fn : batch) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Error(std::string("Posted callback failed: ") + e.what());
        } catch (...) {
            Log::Error("Posted callback failed");
        }
    }
    return batch.size();
}

size_t MainThreadContext::PendingCount() const {
    std::lock_guard lock(mutex);
    return queue.size();
}

void MainThreadContext::Close() {
    std::lock_guard lock(mutex);
    closed = true;
    queue.clear();
    ran.notify_all();
}

}  // namespace tollavex
