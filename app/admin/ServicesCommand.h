#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view servicesUsage =
    "  tollavex-admin services show [--services-dir DIR] [--json]\n"
    "  tollavex-admin services sign-in NAME [--services-dir DIR]\n"
    "  tollavex-admin services sign-out [--services-dir DIR]\n";

// What the game services folder holds (player, achievements, boards, slots with the decoded
// cloud record), and signing a player in or out of it. The folder is the app's: --services-dir,
// else services.json's, else the default.
int RunServicesCommand(std::span<const std::string_view> args, std::ostream& out,
                       std::ostream& err);

}  // namespace tollavex
