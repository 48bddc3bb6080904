#include "services/screen/StatusBarController.h"

#include "services/screen/StatusNavigationBars.h"

namespace tollavex {

void StatusBarController::SetStatusBarEnabled(bool enabled) {
    using States = StatusNavigationBars::States;
    StatusNavigationBars::SetStatusBarState(enabled ? States::TranslucentOverContent
                                                    : States::Hidden);
}

}  // namespace tollavex
