#include "platform/net/HttpDownloader.h"

#include <memory>
#include <utility>

#include "platform/engine/SynchronizationContext.h"
#include "platform/net/HttpTransferThread.h"

namespace tollavex {

void HttpDownloader::Download(HttpDownloadRequest request, OnCompleted onCompleted) {
    auto context = SynchronizationContext::Current();
    // Shared: a posted action must be copyable.
    auto callback = std::make_shared<OnCompleted>(std::move(onCompleted));
    HttpTransferThread::Instance().Start(
        std::move(request),
        [context = std::move(context), callback](HttpDownloadOutcome outcome) mutable {
            if (!*callback)
                return;
            if (!context) {
                (*callback)(outcome);
                return;
            }
            // Handed over whole, so the transfer thread keeps no share of it.
            context->Post([callback = std::move(callback), outcome = std::move(outcome)] {
                (*callback)(outcome);
            });
        });
}

}  // namespace tollavex
