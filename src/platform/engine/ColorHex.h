#pragma once

#include <optional>
#include <string_view>

#include "platform/engine/Color.h"

namespace tollavex {

// Colours written as hexadecimal text, as the shipped data files and the colour utilities
// read them: "#RGB", "#RRGGBB" or "#RRGGBBAA", digits in either case. None for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace tollavex
