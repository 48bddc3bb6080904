#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view renderDesignUsage =
    "  tollavex-admin render-design (ID... | --all) --out DIR [--contact-sheet FILE] [--no-photo]\n"
    "      [--assets-dir DIR]\n";

// `render-design` builds card designs headless with a sample player and writes each one's
// big and small picture as DIR/<id>big.png and DIR/<id>small.png, 1024 pixels high; with
// --contact-sheet also one picture of all of them side by side; --no-photo shows the card as
// it looks before a photo is added. Exits 1 when a design is
// unknown or a picture could not be made or written.
int RunRenderDesignCommand(std::span<const std::string_view> args, std::ostream& out,
                           std::ostream& err);

}  // namespace tollavex
