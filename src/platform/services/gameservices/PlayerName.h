#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollavex {

// A game-services player name: 1 to MAX_PLAYER_NAME_CHARACTERS characters once white space at
// either end is trimmed, with no control characters. The text must be UTF-8.
inline constexpr int MAX_PLAYER_NAME_CHARACTERS = 24;

// The trimmed name, or none when it cannot be a player's name.
std::optional<std::string> ToPlayerName(std::string_view text);

}  // namespace tollavex
