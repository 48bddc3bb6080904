#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/ImageCodec.h"
#include "platform/render/Rect.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Texture.h"

namespace tollavex {

// Decoding, trimming, copying and reading back the pictures of cards and teams. Pixel
// coordinates start at the bottom-left corner, as everywhere in the drawing layer.
class TextureUtils {
  public:
    TextureUtils() = delete;

    // The PNG or JPEG file at `path`, decoded. None, with one log line, when the file cannot be
    // read or its bytes are not a whole picture. With maxSize > 0 the longer side is scaled down
    // to it; a picture of more than maxPixels is refused before it is decoded (ImageCodec).
    static std::shared_ptr<Texture> GetTexture2D(
        const std::string& path, int maxSize = 0,
        int64_t maxPixels = ImageCodec::MAX_DECODED_PIXELS);

    // The smallest rectangle holding every pixel whose alpha is at least `minAlpha` (0..1),
    // edges included: a lone visible pixel trims to a 1 x 1 rectangle. A picture with no such
    // pixel trims to the whole picture, so that something is still shown.
    static RectInt GetTrimmedTextureRect(const Texture& picture, float minAlpha);
    // A new picture of the trimmed rectangle's pixels.
    static std::shared_ptr<Texture> GetTrimmedTexture(const Texture& picture, float minAlpha);

    // A new picture with the same pixels, which the caller may change freely.
    static std::shared_ptr<Texture> DuplicateTexture(const Texture& picture);

    // A new picture of `rect` of the target; coordinates and sizes are truncated to whole
    // pixels. Parts of the rectangle outside the target read as transparent (logged). None,
    // logged, when the size is below one pixel or a value is not finite or out of range.
    static std::shared_ptr<Texture> RenderTextureToTexture2D(RenderTarget& target, Rect rect);
    static std::shared_ptr<Texture> RenderTextureToTexture2D(RenderTarget& target);

    // The same read-backs as PNG bytes with alpha; empty when there is no picture to encode.
    static std::vector<uint8_t> RenderTextureToBytes(RenderTarget& target);
    static std::vector<uint8_t> RenderTextureToBytes(RenderTarget& target, Rect rect);

    // The index of (x, y) in a row-major array of xMax x yMax pixels (bottom row first, as
    // Texture::GetPixels32 gives them); -1 when the pixel is outside or the index overflows.
    static int GetPixelIndexInGetPixels(int x, int y, int xMax, int yMax);
};

}  // namespace tollavex
