#include "services/review/AppUtilsManager.h"

#include "platform/engine/FrameScheduler.h"
#include "platform/engine/Log.h"
#include "platform/services/StoreReview.h"
#include "platform/services/UrlOpener.h"

namespace tollavex {

void AppUtilsManager::ShowReviewFlow() {
    StartRoutine(ShowStoreReview(false));
    ShowIOSReview(false);
}

Routine AppUtilsManager::ShowStoreReview(bool fallbackToUrl) {
    Log::Info("Review requested");
    if (!reviewManager)
        reviewManager = std::make_shared<StoreReview>();
    // The client is kept alive for the whole flow even if it is replaced meanwhile.
    std::shared_ptr<StoreReview> client = reviewManager;

    auto request = client->RequestReviewFlow();
    while (!request->isDone) {
        NextFrame wait;
        co_await wait;
    }
    if (request->error != 0) {
        OpenAppStoreLink();
        co_return;
    }
    auto launch = client->LaunchReviewFlow(request->info);
    while (!launch->isDone) {
        NextFrame wait;
        co_await wait;
    }
    if (fallbackToUrl && launch->error != 0)
        OpenAppStoreLink();
}

void AppUtilsManager::ShowIOSReview(bool) {
    Log::Info("Review requested");
}

void AppUtilsManager::OpenAppStoreLink() {
    if (openUrl)
        openUrl(storeLink);
    else
        UrlOpener::OpenURL(storeLink);
}

}  // namespace tollavex
