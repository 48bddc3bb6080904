#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string_view>

#include "core/utils/EnumUtils.h"

namespace tollavex {

// The game edition a player table or card design belongs to. The value is the edition number
// that stands before the point in the player tables' version column.
enum class VornVersion : int32_t {
    VORN_22 = 22,
    VORN_23 = 23,
    RELL_24 = 24,
};

template <>
struct EnumInfo<VornVersion> {
    static constexpr std::array<EnumEntry<VornVersion>, 3> entries = {{
        {VornVersion::VORN_22, "VORN_22", "VORN 22"},
        {VornVersion::VORN_23, "VORN_23", "VORN 23"},
        {VornVersion::RELL_24, "RELL_24", "RELL 24"},
    }};
};

// Writes the name ("VORN_22"), or the number for a value outside the list.
inline std::ostream& operator<<(std::ostream& stream, VornVersion version) {
    for (const auto& entry : EnumInfo<VornVersion>::entries) {
        if (entry.value == version)
            return stream << entry.name;
    }
    return stream << static_cast<int32_t>(version);
}

}  // namespace tollavex
