#include "services/screen/ScreenUtils.h"

#include "platform/device/Screen.h"

namespace tollavex {

bool ScreenUtils::HasNotch() {
    const ScreenRect safeArea = Screen::SafeArea();
    return safeArea.y + safeArea.height < Screen::Height();
}

}  // namespace tollavex
