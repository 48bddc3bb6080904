#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view checkTablesUsage =
    "  tollavex-admin check-tables [--assets-dir DIR] [--json]\n";

// `check-tables` loads the reference tables through the data controller, headless and with an
// empty data folder of its own, and prints what it read: rows per table, the player pools,
// players per edition, every row it skipped and every text it mended. Exits 1 when a file
// cannot be read at all, or a player table gives no player or fewer than half its rows as
// players, naming what is wrong.
int RunCheckTablesCommand(std::span<const std::string_view> args, std::ostream& out,
                          std::ostream& err);

}  // namespace tollavex
