#pragma once

#include <string>
#include <vector>

#include "platform/engine/Color.h"

namespace tollavex {

// One colour theme of the interface, as the theme manager holds it and the settings screen
// offers it: a name and one colour per slot, parallel to the manager's itemIds (colour i
// belongs to slot id i).
struct Theme {
    std::string name;
    bool defaultTheme = false;
    std::vector<Color> themeColors;
};

}  // namespace tollavex
