#include "platform/services/StoreReview.h"

#include <string>

#include "platform/engine/Log.h"

namespace tollavex {

std::shared_ptr<StoreReview::Operation> StoreReview::RequestReviewFlow() {
    auto operation = std::make_shared<Operation>();
    operation->info.requestNumber = ++requests;
    operation->error = requestError;
    operation->isDone = true;
    Log::Info("Store review flow requested (no store on this device)");
    return operation;
}

std::shared_ptr<StoreReview::Operation> StoreReview::LaunchReviewFlow(const ReviewInfo& info) {
    auto operation = std::make_shared<Operation>();
    operation->info = info;
    operation->error = launchError;
    operation->isDone = true;
    ++launches;
    Log::Info("Store review flow launched, request " + std::to_string(info.requestNumber));
    return operation;
}

}  // namespace tollavex
