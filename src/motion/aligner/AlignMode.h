#pragma once

#include <cstdint>

namespace tollavex {

// Which side of the reference an aligned edge goes to.
enum class AlignMode : std::int32_t {
    INSIDE = 0,   // edges meet the reference's same edges; all four edges fit inside
    OUTSIDE = 1,  // an edge goes to the reference's opposite edge; all four edges cover it
};

}  // namespace tollavex
