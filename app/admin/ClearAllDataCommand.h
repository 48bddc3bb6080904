#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view clearAllDataUsage =
    "  tollavex-admin clear-all-data [--data-dir DIR] [--yes]\n";

// `clear-all-data` resets the app to a fresh start: every preference and everything in the data
// folder (the default one, or DIR) goes. Without --yes it only lists what it would delete.
// Exits 1, changing nothing, when the folder is not plainly the app's.
int RunClearAllDataCommand(std::span<const std::string_view> args, std::ostream& out,
                           std::ostream& err);

}  // namespace tollavex
