/*
 * Delivers picture paths to callbacks on the context of the thread that asked. AnswerLater gets
 * the path from work on the pool, AnswerSoon already has it.
 */
#include "platform/media/MediaCallbacks.h"

#include <exception>

#include "platform/engine/BackgroundPool.h"
#include "platform/engine/Log.h"
#include "platform/engine/SynchronizationContext.h"

namespace tollavex {

void AnswerLater(std::function<std::optional<std::string>()> work, PicturePathCallback callback) {
    // Taken before the work is queued, since Current() on the pool thread would not give the
    // caller's context.
    auto context = SynchronizationContext::Current();
    BackgroundPool::Instance().Run(
        [work = std::move(work), callback = std::move(callback), context] {
            std::optional<std::string> path;
            try {
                // An exception leaves the path empty, so the callback still hears none instead of
                // waiting forever.
                path = work();
            } catch (const std::exception& e) {
                Log::Error(std::string("Picture source failed: ") + e.what());
            }
            if (context)
                context->Post([callback, path] { callback(path); });
            else
                callback(path);
        });
}

void AnswerSoon(std::optional<std::string> path, PicturePathCallback callback) {
    if (auto context = SynchronizationContext::Current())
        context->Post([callback = std::move(callback), path = std::move(path)] { callback(path); });
    else
        callback(std::move(path));
}

}  // namespace tollavex
