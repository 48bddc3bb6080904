#include "storage/threading/MainThreadDispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/Log.h"

namespace tollavex {

void MainThreadDispatcher::Add(DispatcherAction action) {
    std::lock_guard lock(actionsLock);
    actions.push_back(std::move(action));
}

void MainThreadDispatcher::Remove(const DispatcherAction& action) {
    std::lock_guard lock(actionsLock);
    auto it = std::find(actions.begin(), actions.end(), action);
    if (it != actions.end())
        actions.erase(it);
}

void MainThreadDispatcher::Clear() {
    std::lock_guard lock(actionsLock);
    actions.clear();
}

size_t MainThreadDispatcher::QueuedCount() const {
    std::lock_guard lock(actionsLock);
    return actions.size();
}

void MainThreadDispatcher::Drain() {
    // The queue is taken whole and run outside the lock: posters never wait for actions, and
    // an action that adds another from this thread neither deadlocks nor runs it this frame.
    std::vector<DispatcherAction> batch;
    {
        std::lock_guard lock(actionsLock);
        batch.swap(actions);
    }
    for (const auto& action : batch) {
        if (!action)
            continue;
        // One failing action must not cost the rest of the queue their turn.
        try {
            action();
        } catch (const std::exception& e) {
            Log::Error(std::string("Dispatcher action failed: ") + e.what());
        } catch (...) {
            Log::Error("Dispatcher action failed");
        }
    }
}

}  // namespace tollavex
