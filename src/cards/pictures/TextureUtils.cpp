/*
 * Reads picture files for the decoder, finds the visible part of a picture, and copies render
 * targets back into textures or PNG bytes. File reading and read-back report their own failures
 * and answer with null, which the byte versions turn into an empty vector. The read-back overloads
 * without a rectangle cover the whole target and share the path of the others, so the same checks
 * apply to both. Trimming works on alpha alone and never changes the source picture.
 */
#include "cards/pictures/TextureUtils.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/render/ImageCodec.h"

namespace tollavex {

namespace {

// Larger files cannot hold a picture the decoder accepts; refusing them early spares memory.
constexpr std::uintmax_t MAX_PICTURE_FILE_BYTES = std::uintmax_t{512} << 20;

// The size is checked before the buffer is allocated, so an oversized file costs no memory. An
// empty file is not a failure here: it yields an empty vector, which goes on to the decoder.
std::optional<std::vector<uint8_t>> ReadPictureFile(const std::string& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        Log::Error("Could not read picture file " + path + ": " + error.message());
        return std::nullopt;
    }
    if (size > MAX_PICTURE_FILE_BYTES) {
        Log::Error("Picture file too large: " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A read that ends short of the measured size sets the stream's fail bit, so a file that
    // shrank in between is refused rather than passed on with zeros at its end.
    if (!in && !bytes.empty()) {
        Log::Error("Could not read picture file " + path);
        return std::nullopt;
    }
    return bytes;
}

// The lowest 8-bit alpha that counts as visible: alpha a qualifies when a / 255 >= minAlpha,
// and that test only grows with a. 256 when no alpha does (minAlpha above 1 or not a number).
uint32_t LowestVisibleAlpha(float minAlpha) {
    // Finding the threshold once lets the pixel scan compare integers. For 0.5 the answer is 128,
    // since 127 / 255 is about 0.498 and 128 / 255 about 0.502; for 0 it is 0, and every pixel
    // counts as visible.
    for (uint32_t a = 0; a < 256; ++a)
        if (static_cast<float>(a) / 255.0f >= minAlpha)
            return a;
    return 256;
}

// Truncated to whole pixels; none when a value is not a number or too large to be one.
std::optional<RectInt> WholePixels(Rect rect) {
    constexpr float limit = 1e9f;
    // The negated comparison also catches a value that is not a number, since comparing one is
    // always false. The limit lies within the range of a 32-bit int, so the casts below are well
    // defined. They cut towards zero: 2.9 becomes 2 and -0.5 becomes 0.
    for (float value : {rect.x, rect.y, rect.width, rect.height})
        if (!(std::abs(value) <= limit))
            return std::nullopt;
    return RectInt{static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.width),
                   static_cast<int>(rect.height)};
}

}  // namespace

std::shared_ptr<Texture> TextureUtils::GetTexture2D(const std::string& path, int maxSize,
                                                    int64_t maxPixels) {
    auto bytes = ReadPictureFile(path);
    if (!bytes)
        return nullptr;
    return ImageCodec::Decode(*bytes, maxSize, path, maxPixels);
}

RectInt TextureUtils::GetTrimmedTextureRect(const Texture& picture, float minAlpha) {
    const int width = picture.GetWidth(), height = picture.GetHeight();
    const uint32_t lowest = LowestVisibleAlpha(minAlpha);
    // Alpha is the top byte of the raw pixel. It never reaches 256, so that threshold makes every
    // pixel invisible.
    auto visible = [&](int x, int y) { return (picture.GetRawPixel(x, y) >> 24) >= lowest; };

    // The bounds start inside out, so the first visible row sets all four, and a maxY still at -1
    // afterwards means that no row had a visible pixel.
    int minX = width, maxX = -1, minY = height, maxY = -1;
    for (int y = 0; y < height; ++y) {
        int first = 0;
        while (first < width && !visible(first, y))
            ++first;
        if (first == width)
            continue;
        int last = width - 1;
        // Needs no lower bound, because the pixel at first is known to be visible and stops the
        // loop.
        while (!visible(last, y))
            --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        // Rows are visited in rising order, so the latest visible row is also the highest.
        maxY = y;
    }
    if (maxY < 0)
        return {0, 0, width, height};
    // Both ends belong to the rectangle, hence the 1: visible columns 3 to 7 give a width of 5.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

std::shared_ptr<Texture> TextureUtils::GetTrimmedTexture(const Texture& picture, float minAlpha) {
    return picture.Crop(GetTrimmedTextureRect(picture, minAlpha));
}

std::shared_ptr<Texture> TextureUtils::DuplicateTexture(const Texture& picture) {
    // Every texture here is readable, so a copy of its pixels is all it takes.
    return picture.Clone();
}

std::shared_ptr<Texture> TextureUtils::RenderTextureToTexture2D(RenderTarget& target, Rect rect) {
    auto pixelRect = WholePixels(rect);
    if (!pixelRect) {
        Log::Error("Read-back rectangle of a render target is not finite or out of range");
        return nullptr;
    }
    // Checked after truncation, so a width of 0.9 counts as 0 and is refused here.
    if (pixelRect->IsEmpty()) {
        Log::Error("Read-back rectangle of a render target holds no whole pixel: " +
                   std::to_string(pixelRect->width) + "x" + std::to_string(pixelRect->height));
        return nullptr;
    }
    const std::shared_ptr<Texture>& source = target.GetTexture();
    if (!source)
        return nullptr;  // the target could not re-create its pixels, already logged
    auto picture = Texture::Create(pixelRect->width, pixelRect->height);
    if (!picture)
        return nullptr;
    const RectInt bounds{0, 0, target.GetWidth(), target.GetHeight()};
    // Only a warning, as the copy still goes ahead: the picture keeps the size asked for, and the
    // part inside the target is filled.
    if (pixelRect->Intersect(bounds) != *pixelRect)
        Log::Warning(
            "Read-back rectangle reaches outside the render target; the rest is transparent");
    picture->CopyPixels(*source, *pixelRect, 0, 0);
    return picture;
}

std::shared_ptr<Texture> TextureUtils::RenderTextureToTexture2D(RenderTarget& target) {
    return RenderTextureToTexture2D(target, Rect{0, 0, static_cast<float>(target.GetWidth()),
                                                 static_cast<float>(target.GetHeight())});
}

std::vector<uint8_t> TextureUtils::RenderTextureToBytes(RenderTarget& target) {
    auto picture = RenderTextureToTexture2D(target);
    return picture ? ImageCodec::EncodePNG(*picture) : std::vector<uint8_t>{};
}

std::vector<uint8_t> TextureUtils::RenderTextureToBytes(RenderTarget& target, Rect rect) {
    auto picture = RenderTextureToTexture2D(target, rect);
    return picture ? ImageCodec::EncodePNG(*picture) : std::vector<uint8_t>{};
}

int TextureUtils::GetPixelIndexInGetPixels(int x, int y, int xMax, int yMax) {
    if (x < 0 || x >= xMax || y < 0 || y >= yMax)
        return -1;
    // Computed in 64 bits so that a large picture cannot overflow before the check. In a row of 10
    // pixels, (1, 2) gives 21; the last pixel of a 50000 x 50000 picture would be 2499999999,
    // beyond an int, and gives -1.
    const int64_t index = int64_t{y} * xMax + x;
    return index <= std::numeric_limits<int>::max() ? static_cast<int>(index) : -1;
}

}  // namespace tollavex
