#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Texture.h"
#include "support/TemporaryFolder.h"

namespace tollavex::picturetest {

// The colour every fixture pixel carries, so that a moved or flipped pixel shows.
inline Color32 PositionColor(int x, int y, uint8_t alpha) {
    return {static_cast<uint8_t>(10 + x * 20), static_cast<uint8_t>(10 + y * 20), 200, alpha};
}

// A small picture drawn as text, top row first: '.' transparent, '+' alpha 128, '#' opaque.
inline std::shared_ptr<Texture> PictureFromMap(const std::vector<std::string_view>& rowsTopDown) {
    const int height = static_cast<int>(rowsTopDown.size());
    const int width = static_cast<int>(rowsTopDown.at(0).size());
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    int rowFromTop = 0;
    for (std::string_view row : rowsTopDown) {
        if (static_cast<int>(row.size()) != width)
            throw std::invalid_argument("ragged picture map");
        const int y = height - 1 - rowFromTop++;
        for (int x = 0; x < width; ++x) {
            const uint8_t alpha = row[x] == '#' ? 255 : row[x] == '+' ? 128 : 0;
            pixels[static_cast<size_t>(y) * width + x] = PositionColor(x, y, alpha);
        }
    }
    return Texture::FromPixels32(width, height, pixels);
}

using TemporaryFolder = test::TemporaryFolder;

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tollavex::picturetest
