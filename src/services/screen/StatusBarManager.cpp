#include "services/screen/StatusBarManager.h"

#include "services/screen/ScreenUtils.h"
#include "services/screen/StatusBarController.h"

namespace tollavex {

void StatusBarManager::Awake() {
    StatusBarController::SetStatusBarEnabled(ScreenUtils::HasNotch());
}

}  // namespace tollavex
