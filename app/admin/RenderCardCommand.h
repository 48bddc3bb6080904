#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view renderCardUsage =
    "  tollavex-admin render-card --record FILE.json --out DIR [--photo FILE] [--draft-team N]\n"
    "      render one card record with the card editor, as a draft card is rendered, and write\n"
    "      <id>big.png and <id>small.png into DIR\n";

int RunRenderCardCommand(std::span<const std::string_view> args, std::ostream& out,
                         std::ostream& err);

}  // namespace tollavex
