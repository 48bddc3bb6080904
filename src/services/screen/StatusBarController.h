#pragma once

namespace tollavex {

// The one switch the app uses on the status bar.
class StatusBarController {
  public:
    StatusBarController() = delete;

    // Enabled: translucent over the content; otherwise hidden.
    static void SetStatusBarEnabled(bool enabled);
};

}  // namespace tollavex
