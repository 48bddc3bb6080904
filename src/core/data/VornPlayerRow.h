#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/records/VornPlayer.h"

namespace tollavex {

// One row of a player table, as the CSV reader splits it.
using CSVRow = std::span<const std::string_view>;

inline constexpr size_t PLAYER_COLUMN_COUNT = 21;

// A decimal integer with optional white space around it and an optional sign; none for
// anything else, or when it does not fit 32 bits.
std::optional<int32_t> ParseDecimalInteger(std::string_view text);

// Why `row` is no player; none when it is one. Checks what mapping reads beyond the text:
// the column count, the edition in the version cell ("22.0" → 22, one the app knows) and the
// overall rating as an integer.
std::optional<std::string> FindPlayerRowFault(CSVRow row);

// The player of a row that has no fault; its texts point into `table`, which it keeps.
VornPlayer MapPlayerRow(CSVRow row, bool isMale, std::shared_ptr<const std::string> table);

}  // namespace tollavex
