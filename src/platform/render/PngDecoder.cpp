#include <png.h>

#include <csetjmp>
#include <cstring>

#include "platform/render/PictureDecoders.h"

namespace tollavex {

namespace {

struct Source {
    std::span<const uint8_t> bytes;
    size_t at = 0;
    std::string* why = nullptr;
};

void ReadBytes(png_structp png, png_bytep out, size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (source->bytes.size() - source->at < length)
        png_error(png, "PNG is truncated");
    std::memcpy(out, source->bytes.data() + source->at, length);
    source->at += length;
}

void OnError(png_structp png, png_const_charp message) {
    static_cast<Source*>(png_get_error_ptr(png))->why->assign(message);
    png_longjmp(png, 1);
}

// Damaged ancillary chunks are dropped with a warning; the picture is still whole.
void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors by a long jump back to here, so this frame holds nothing with a
// destructor: what it fills lives in the caller.
bool ReadInto(png_structp png, png_infop info, DecodedPicture& out, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    // Every layout to 8-bit BGRA, colour kept as stored (no gamma).
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    out.width = static_cast<int>(png_get_image_width(png, info));
    out.height = static_cast<int>(png_get_image_height(png, info));
    const size_t stride = static_cast<size_t>(out.width) * 4;
    if (png_get_rowbytes(png, info) != stride)
        png_error(png, "PNG layout could not be read as BGRA");
    out.bgra.resize(stride * static_cast<size_t>(out.height));
    rows.resize(static_cast<size_t>(out.height));
    for (size_t y = 0; y < rows.size(); ++y)
        rows[y] = out.bgra.data() + y * stride;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

}  // namespace

std::optional<DecodedPicture> DecodePng(std::span<const uint8_t> bytes, std::string& why) {
    Source source{bytes, 0, &why};
    // Freed however the read ends, a failed allocation of the pixels included.
    struct Reader {
        png_structp png = nullptr;
        png_infop info = nullptr;
        ~Reader() { png_destroy_read_struct(&png, &info, nullptr); }
    } reader;
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &source, OnError, OnWarning);
    if (reader.png)
        reader.info = png_create_info_struct(reader.png);
    if (!reader.info) {
        why = "out of memory";
        return std::nullopt;
    }
    png_set_read_fn(reader.png, &source, ReadBytes);
    DecodedPicture picture;
    std::vector<png_bytep> rows;
    if (!ReadInto(reader.png, reader.info, picture, rows))
        return std::nullopt;
    return picture;
}

}  // namespace tollavex
