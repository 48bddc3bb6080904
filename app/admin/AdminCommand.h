#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr int adminExitOk = 0;
inline constexpr int adminExitFailure = 1;
inline constexpr int adminExitUsage = 2;

// The words after the subcommand's name, and where its output and messages go.
using AdminCommandRun = int (*)(std::span<const std::string_view> args, std::ostream& out,
                                std::ostream& err);

// One `tollavex-admin` subcommand. `usage` is its lines of the tool's usage text, each ending
// in a newline.
struct AdminCommand {
    std::string_view name;
    std::string_view usage;
    AdminCommandRun run;
};

}  // namespace tollavex
