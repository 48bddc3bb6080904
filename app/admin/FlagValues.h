#pragma once

// How the admin commands read their `--flag value` options.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string_view>

namespace tollavex {

// What a command made of one `--flag value` pair.
enum class FlagTaken { TAKEN, UNKNOWN, REFUSED };

// Reads the commands' `--flag value` pairs in order, handing each to `take`. False, after a
// line on `err`, when a flag has no value or `take` does not know it; false when `take`
// refused a value (it says why itself).
bool ReadFlagValues(
    std::span<const std::string_view> args, std::ostream& err,
    const std::function<FlagTaken(std::string_view flag, std::string_view value)>& take);

// The whole of `text` as a whole number; none for anything else.
std::optional<int64_t> ParseWholeNumber(std::string_view text);

}  // namespace tollavex
