#pragma once

// The PNG and JPEG decoders behind ImageCodec::Decode, on libpng and libjpeg directly: the
// heavy image library's decoders (and the couple of hundred libraries they load) stay out of
// the program's start.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tollavex {

// Decoded pixels, top row first: 4 bytes each in the order blue, green, red, alpha (straight,
// not premultiplied), which is also the byte order of a little-endian cairo ARGB32 word.
struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgra;
};

// Any PNG: palette, grey, 16-bit and transparency-chunk files come out as 8-bit BGRA (16-bit
// channels rounded to 8). None, with the reason in `why`, for damaged data.
std::optional<DecodedPicture> DecodePng(std::span<const uint8_t> bytes, std::string& why);

// A JPEG decoded at 1/`reduction` of its size (1, 2, 4 or 8), opaque, turned as its EXIF
// orientation says. None, with the reason in `why`, for damaged data.
std::optional<DecodedPicture> DecodeJpeg(std::span<const uint8_t> bytes, int reduction,
                                         std::string& why);

// The orientation (1..8) in the body of an APP1 segment ("Exif", two zeros, then a TIFF
// header); 1, as shown, when it holds none or is damaged.
int ExifOrientation(std::span<const uint8_t> app1);

// `picture` turned and mirrored as EXIF orientation `orientation` asks, so that it shows
// upright.
void ApplyExifOrientation(DecodedPicture& picture, int orientation);

}  // namespace tollavex
