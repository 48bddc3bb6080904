#pragma once

namespace tollavex {

// Decides after a save whether to ask for a store review: on the first card, and then at
// most once per multiple of three cards or teams.
class ReviewManager {
  public:
    ReviewManager() = delete;

    // True when a review was requested.
    static bool ShowReview();
};

}  // namespace tollavex
