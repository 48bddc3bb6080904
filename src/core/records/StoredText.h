#pragma once

#include <cstddef>

namespace tollavex {

// The longest text, in characters, that the app takes from a reference table or a saved
// record: no name or rating on a card comes near it, and a longer one (a damaged or hostile
// file) would slow every list that shows it. Longer texts are cut, with a warning.
inline constexpr std::size_t MAX_TEXT_CHARACTERS = 256;

}  // namespace tollavex
