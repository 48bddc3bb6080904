#pragma once

#include <memory>

namespace tollavex {

// The store's in-app review service. The desktop has no store: each step is logged and
// completes with the configured error code (0, success, unless a test says otherwise).
class StoreReview {
  public:
    // The information a granted request hands to the launch.
    struct ReviewInfo {
        int requestNumber = 0;
    };

    // One step of the flow; callers wait until isDone. error 0 means success.
    struct Operation {
        bool isDone = false;
        int error = 0;
        ReviewInfo info;
    };

    int requestError = 0;
    int launchError = 0;

    std::shared_ptr<Operation> RequestReviewFlow();
    std::shared_ptr<Operation> LaunchReviewFlow(const ReviewInfo& info);

    int RequestCount() const { return requests; }
    int LaunchCount() const { return launches; }

  private:
    int requests = 0;
    int launches = 0;
};

}  // namespace tollavex
