#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view renderDesignUsage =
    "  tollavex-admin render-design (ID... | --all) --out DIR [--contact-sheet FILE]\n"
    "      [--grid-by edition] [--photo FILE | --no-photo] [--assets-dir DIR]\n";

// `render-design` builds card designs headless with a sample player and writes each one's
// big and small picture as DIR/<id>big.png and DIR/<id>small.png, 1024 pixels high; with
// --contact-sheet also one picture of all of them side by side (--grid-by edition: one row
// per edition); --photo shows FILE as the player, --no-photo the card as it looks before a
// photo is added. Exits 1 when a design is unknown, the photo is missing or a picture could
// not be made or written.
int RunRenderDesignCommand(std::span<const std::string_view> args, std::ostream& out,
                           std::ostream& err);

}  // namespace tollavex
