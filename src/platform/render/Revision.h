#pragma once

#include <cstdint>

namespace tollavex {

// Revisions of pictures and materials come from one counter for the whole process, so a
// revision names one state of one object and is never given twice: drawers that keep what
// they derived from a picture, and the drawing service that keeps whole frames, compare
// revisions alone.
uint64_t NextRevision();

}  // namespace tollavex
