#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/Texture.h"

namespace tollavex {

// PNG and JPEG pictures to textures and textures to PNG.
class ImageCodec {
  public:
    // Pictures that would decode to more pixels than this are refused.
    static constexpr int64_t MAX_DECODED_PIXELS = int64_t{1} << 26;

    // A whole PNG (alpha kept) or JPEG (EXIF orientation applied) file. With maxSize > 0 the
    // longer side is scaled down to maxSize when larger (area filtering; JPEGs are first
    // decoded at a reduced scale when that is still larger). A picture that would decode to
    // more than maxPixels is refused before decoding. Damaged, truncated or other bytes give
    // none and one log line naming `name`.
    static std::shared_ptr<Texture> Decode(std::span<const uint8_t> bytes, int maxSize = 0,
                                           std::string name = {},
                                           int64_t maxPixels = MAX_DECODED_PIXELS);

    // PNG bytes with an alpha channel, the one way the app writes PNG files; empty, logged,
    // when encoding fails.
    static std::vector<uint8_t> EncodePNG(const Texture& texture);
};

}  // namespace tollavex
