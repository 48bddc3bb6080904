#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace tollavex {

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format;
    int width = 0;
    int height = 0;
};

// Reads the structure of PNG or JPEG bytes without decoding them: the format and the size
// the file declares, once the file is seen to be whole (a PNG's chunks up to IEND, a JPEG's
// segments up to the end-of-image marker after its first scan). None for anything else, with
// the reason in `whyNot`.
std::optional<ImageHeader> InspectImage(std::span<const uint8_t> bytes,
                                        std::string* whyNot = nullptr);

}  // namespace tollavex
