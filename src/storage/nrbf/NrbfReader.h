#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "storage/nrbf/NrbfClassDescription.h"

namespace tollavex {

// Decodes an [MS-NRBF] stream that holds one object of `expected`'s class and returns its member
// values in the description's order, or none when the stream's root is null.
// The stream may list the members in any order and may give string members inline, as null, or
// as references to string objects defined before or after. It must not hold anything more.
// Throws NrbfTypeError for an object of another class or with other members, and
// NrbfFormatError for anything malformed.
std::optional<std::vector<NrbfValue>> ReadNrbfObject(std::span<const std::uint8_t> bytes,
                                                     const NrbfClassDescription& expected);

}  // namespace tollavex
