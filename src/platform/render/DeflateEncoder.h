#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tollavex {

// Deflate (RFC 1951) made for filtered picture rows, which are mostly small residuals with
// long repeats at row-sized distances: matches are found through a hash of eight bytes (short
// matches of such data cost more than their literals) and every block gets its own Huffman
// codes. Faster than a general compressor's fastest level and smaller on card pictures.
namespace DeflateEncoder {

// Appends `data` deflated to `out` as whole blocks that end on a byte boundary. With `last`
// they end the stream; without, an empty stored block follows, so that the next piece,
// compressed apart, continues the same stream when appended. Matches never reach before
// `data`, so pieces can be compressed on parallel threads.
void Compress(std::span<const uint8_t> data, bool last, std::vector<uint8_t>& out);

}  // namespace DeflateEncoder

}  // namespace tollavex
