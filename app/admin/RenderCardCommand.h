#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view renderCardUsage =
    "  tollavex-admin render-card --record FILE.json --out DIR [--photo FILE] [--draft-team N]\n"
    "      render one card record as the app makes its pictures and write <id>big.png and\n"
    "      <id>small.png into DIR (--draft-team is accepted for older scripts and changes\n"
    "      nothing)\n";

int RunRenderCardCommand(std::span<const std::string_view> args, std::ostream& out,
                         std::ostream& err);

}  // namespace tollavex
