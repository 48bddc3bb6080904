#pragma once

// `tollavex-admin render-team`: a saved team's picture, drawn as the team editor saves it.

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view renderTeamUsage =
    "  tollavex-admin render-team --data-dir DIR --team ID --out FILE.png\n"
    "      draw a saved team's picture from the data folder DIR with the team editor, as the\n"
    "      app saves it, into FILE.png; DIR is left as it was\n";

int RunRenderTeamCommand(std::span<const std::string_view> args, std::ostream& out,
                         std::ostream& err);

}  // namespace tollavex
