#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view removeBackgroundUsage =
    "  tollavex-admin remove-background --in PHOTO --out PNG [--model FILE]\n";

// `remove-background` cuts one photo out of its background as the card editor does: the
// photo capped at 512 pixels, the person mask of the segmentation network applied as alpha,
// trimmed to its visible pixels and written as PNG. Exits 1 when the photo cannot be read,
// the network cannot run or the PNG cannot be written.
int RunRemoveBackgroundCommand(std::span<const std::string_view> args, std::ostream& out,
                               std::ostream& err);

}  // namespace tollavex
