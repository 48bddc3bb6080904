#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view savedDataUsage = "  tollavex-admin saved-data check FILE\n";

// `saved-data check FILE` reads FILE as the app reads its saved data and prints how many cards
// and teams it holds, or why it cannot be read. The file is never changed.
int RunSavedDataCommand(std::span<const std::string_view> args, std::ostream& out,
                        std::ostream& err);

}  // namespace tollavex
