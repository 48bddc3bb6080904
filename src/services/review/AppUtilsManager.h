#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace tollavex {

class StoreReview;

// Runs the store's review flow and opens the app's store page.
class AppUtilsManager : public Component {
  public:
    std::string storeLink;
    std::string appStoreLink;
    // The store's review client, created on first use and kept.
    std::shared_ptr<StoreReview> reviewManager;
    // How store pages are opened; the platform's URL opener unless replaced.
    std::function<void(const std::string& url)> openUrl;

    void ShowReviewFlow();
    Routine ShowStoreReview(bool fallbackToUrl);
    void ShowIOSReview(bool fallbackToUrl);
    void OpenAppStoreLink();
};

}  // namespace tollavex
