#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tollavex {

// The options of the commands that read the shipped content: `--assets-dir DIR` (the shipped
// assets by default) and `--json`.
struct AssetsOptions {
    std::string assetsDir;
    bool json = false;
};

// None, after telling `err` what was wrong and printing `usage`, for anything else.
std::optional<AssetsOptions> ParseAssetsOptions(std::span<const std::string_view> args,
                                                std::ostream& err, std::string_view usage);

}  // namespace tollavex
