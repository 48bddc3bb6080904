#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "storage/nrbf/NrbfClassDescription.h"

namespace tollavex {

// The [MS-NRBF] stream a default binary formatter writes for one object of `description`'s
// class with `memberValues` in member order: header, library, class record with member types,
// the values (strings inline, absent strings as null objects), message end.
// Throws std::invalid_argument when the values do not fit the description or a text is not UTF-8.
std::vector<std::uint8_t> WriteNrbfObject(const NrbfClassDescription& description,
                                          std::span<const NrbfValue> memberValues);

}  // namespace tollavex
