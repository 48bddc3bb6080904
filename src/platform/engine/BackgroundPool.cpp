#include "platform/engine/BackgroundPool.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/UsableCores.h"

namespace tollavex {

BackgroundPool& BackgroundPool::Instance() {
    static BackgroundPool pool(static_cast<size_t>(std::clamp(UsableCores(), 2, 8)));
    return pool;
}

BackgroundPool::BackgroundPool(size_t threadCount) {
    for (size_t i = 0; i < threadCount; ++i)
        threads.emplace_back([this] { WorkerLoop(); });
}

BackgroundPool::~BackgroundPool() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (auto& t : threads)
        t.join();
}

void BackgroundPool::Run(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(work));
    }
    wake.notify_one();
}

void BackgroundPool::WaitIdle() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && running == 0; });
}

namespace {

// The count of outside work. Never destroyed: a worker of a static pool may still finish a
// task while the process's statics are torn down.
struct OutsideCount {
    std::mutex mutex;
    std::condition_variable none;
    size_t count = 0;
};

OutsideCount& Outside() {
    static OutsideCount* const outside = new OutsideCount;
    return *outside;
}

}  // namespace

bool BackgroundPool::WaitQuietFor(std::chrono::microseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    {
        std::unique_lock lock(mutex);
        if (!idle.wait_until(lock, deadline, [this] { return queue.empty() && running == 0; }))
            return false;
    }
    OutsideCount& outside = Outside();
    std::unique_lock lock(outside.mutex);
    return outside.none.wait_until(lock, deadline, [&] { return outside.count == 0; });
}

BackgroundPool::OutsideWork::OutsideWork() {
    OutsideCount& outside = Outside();
    std::lock_guard lock(outside.mutex);
    ++outside.count;
}

BackgroundPool::OutsideWork::~OutsideWork() {
    OutsideCount& outside = Outside();
    std::lock_guard lock(outside.mutex);
    if (--outside.count == 0)
        outside.none.notify_all();
}

bool BackgroundPool::IsIdle() const {
    std::lock_guard lock(mutex);
    return queue.empty() && running == 0;
}

void BackgroundPool::WorkerLoop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty())
                return;  // stopping with nothing left
            work = std::move(queue.front());
            queue.pop_front();
            ++running;
        }
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error(std::string("Background work failed: ") + e.what());
        } catch (...) {
            Log::Error("Background work failed");
        }
        {
            std::lock_guard lock(mutex);
            --running;
            if (queue.empty() && running == 0)
                idle.notify_all();
        }
    }
}

}  // namespace tollavex
