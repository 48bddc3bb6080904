#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tollavex {

// Joins raw deflate streams compressed apart (one per band of a picture, on parallel threads)
// into one stream that inflates to their contents in order. Used by the PNG writer.
namespace DeflateJoin {

// Bit positions in a raw deflate stream, counted from the first byte's lowest bit.
struct StreamEnd {
    size_t lastBlockBit = 0;  // where the header of the final block starts
    size_t endBit = 0;        // just after the final block's end code
};

// Walks the blocks of `stream` without inflating it. None when the stream is damaged or ends
// before its final block does.
std::optional<StreamEnd> FindEnd(std::span<const uint8_t> stream);

// Appends `stream`, whose end FindEnd found, to `out` so that more streams can follow: its
// final block is marked as not final and an empty stored block pads it to a whole byte.
void AppendOpen(std::vector<uint8_t>& out, std::span<const uint8_t> stream, const StreamEnd& end);

}  // namespace DeflateJoin

}  // namespace tollavex
