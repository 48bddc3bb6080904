#pragma once

#include <string>

#include "core/records/VornVersion.h"

namespace tollavex {

// A bundled player table of one edition: the raw CSV text, parsed on demand.
struct VornPlayersCSV {
    std::string csvTextAsset;
    VornVersion vornVersion = VornVersion::VORN_22;
};

}  // namespace tollavex
