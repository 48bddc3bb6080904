#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tollavex {

// Writes 8-bit RGBA PNG files: each row filtered by a cheap per-row rule and the whole
// compressed by DeflateEncoder, a big picture in bands on parallel threads. ImageCodec's
// EncodePNG is its one caller; every PNG the app writes goes through there.
class PngWriter {
  public:
    // Fills `rgba` (width * 4 bytes, straight alpha) with row `y`, counted from the top. Called
    // from several threads at once, each time for a different row.
    using RowSource = std::function<void(int y, uint8_t* rgba)>;

    // The file's bytes; empty when the size is out of range or memory runs out. Split into as
    // many bands as the picture's size and the cores free for it make worth it.
    static std::vector<uint8_t> Write(int width, int height, const RowSource& rows);
    // The same in exactly `bands` bands (at most one a row), for checking every split.
    static std::vector<uint8_t> WriteInBands(int width, int height, const RowSource& rows,
                                             int bands);
};

}  // namespace tollavex
