#pragma once

#include <iosfwd>
#include <span>
#include <string_view>

namespace tollavex {

inline constexpr std::string_view assetsUsage =
    "  tollavex-admin assets [--assets-dir DIR] [--json]\n";

// `assets` lists the shipped catalogues: every edition with its card designs and chemistry
// styles, the flags and the countries their names give, the formations, the pitches and the
// sound clips. Exits 1 when an id repeats, a formation has other than eleven slots, an edition
// has no design or no style, a default names nothing, or a catalogue file cannot be read.
int RunAssetsCommand(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace tollavex
