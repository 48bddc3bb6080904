#include "services/screen/StatusBarController.h"

#include "services/screen/AndroidStatusNavigationBars.h"

namespace tollavex {

void StatusBarController::SetStatusBarEnabled(bool enabled) {
    using States = AndroidStatusNavigationBars::States;
    AndroidStatusNavigationBars::SetStatusBarState(enabled ? States::TranslucentOverContent
                                                           : States::Hidden);
}

}  // namespace tollavex
