// jpeglib.h needs FILE declared first.
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>
#include <utility>

#include "platform/render/PictureDecoders.h"

namespace tollavex {

namespace {

constexpr uint16_t ORIENTATION_TAG = 0x0112;
constexpr uint16_t SHORT_TYPE = 3;
constexpr uint8_t EXIF_SIGNATURE[] = {'E', 'x', 'i', 'f', 0, 0};

struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

void OnError(j_common_ptr info) {
    auto* errors = reinterpret_cast<ErrorManager*>(info->err);
    errors->base.format_message(info, errors->message);
    std::longjmp(errors->jump, 1);
}

// Warnings (a damaged stretch of the scan) leave a picture that is still shown, as other
// viewers show it; they are not printed.
void OnMessage(j_common_ptr, int) {}

// Adobe's inverted CMYK, as libjpeg hands it out, to BGRA in place.
void CmykToBgra(std::vector<uint8_t>& pixels) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned c = pixels[i], m = pixels[i + 1], y = pixels[i + 2], k = pixels[i + 3];
        pixels[i] = static_cast<uint8_t>((y * k + 127) / 255);
        pixels[i + 1] = static_cast<uint8_t>((m * k + 127) / 255);
        pixels[i + 2] = static_cast<uint8_t>((c * k + 127) / 255);
        pixels[i + 3] = 255;
    }
}

// libjpeg reports errors by a long jump back to here, so this frame holds nothing with a
// destructor: what it fills lives in the caller.
bool ReadInto(jpeg_decompress_struct& info, ErrorManager& errors, std::span<const uint8_t> bytes,
              int reduction, DecodedPicture& out, int& orientation) {
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(reduction);
    jpeg_start_decompress(&info);
    if (info.output_components != 4)
        return false;

    out.width = static_cast<int>(info.output_width);
    out.height = static_cast<int>(info.output_height);
    const size_t stride = static_cast<size_t>(out.width) * 4;
    out.bgra.resize(stride * static_cast<size_t>(out.height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.bgra.data() + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1) {
            orientation = ExifOrientation({marker->data, marker->data_length});
            break;
        }
    jpeg_finish_decompress(&info);
    if (cmyk)
        CmykToBgra(out.bgra);
    return true;
}

// Reads the TIFF header's byte order once, then 16- and 32-bit values at any offset.
class TiffReader {
  public:
    explicit TiffReader(std::span<const uint8_t> tiff) : tiff(tiff) {}

    bool ReadByteOrder() {
        if (tiff.size() < 8)
            return false;
        if (tiff[0] == 'I' && tiff[1] == 'I')
            little = true;
        else if (tiff[0] == 'M' && tiff[1] == 'M')
            little = false;
        else
            return false;
        return U16(2) == 42;
    }
    bool Has(size_t at, size_t length) const {
        return at <= tiff.size() && tiff.size() - at >= length;
    }
    uint16_t U16(size_t at) const {
        return little ? static_cast<uint16_t>(tiff[at] | tiff[at + 1] << 8)
                      : static_cast<uint16_t>(tiff[at] << 8 | tiff[at + 1]);
    }
    uint32_t U32(size_t at) const {
        return little ? uint32_t{U16(at)} | uint32_t{U16(at + 2)} << 16
                      : uint32_t{U16(at)} << 16 | uint32_t{U16(at + 2)};
    }

  private:
    std::span<const uint8_t> tiff;
    bool little = true;
};

}  // namespace

int ExifOrientation(std::span<const uint8_t> app1) {
    if (app1.size() < sizeof(EXIF_SIGNATURE) ||
        std::memcmp(app1.data(), EXIF_SIGNATURE, sizeof(EXIF_SIGNATURE)) != 0)
        return 1;
    TiffReader tiff(app1.subspan(sizeof(EXIF_SIGNATURE)));
    if (!tiff.ReadByteOrder())
        return 1;
    // The first image directory: a count, then entries of tag, type, count and value.
    const size_t directory = tiff.U32(4);
    if (!tiff.Has(directory, 2))
        return 1;
    const size_t entries = tiff.U16(directory);
    for (size_t i = 0; i < entries; ++i) {
        const size_t entry = directory + 2 + i * 12;
        if (!tiff.Has(entry, 12))
            return 1;
        if (tiff.U16(entry) != ORIENTATION_TAG)
            continue;
        if (tiff.U16(entry + 2) != SHORT_TYPE || tiff.U32(entry + 4) != 1)
            return 1;
        const int orientation = tiff.U16(entry + 8);
        return orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}

void ApplyExifOrientation(DecodedPicture& picture, int orientation) {
    if (orientation <= 1 || orientation > 8)
        return;
    const int w = picture.width, h = picture.height;
    const bool swapsSides = orientation >= 5;
    const int outWidth = swapsSides ? h : w;
    const int outHeight = swapsSides ? w : h;
    // Where in the stored picture the shown pixel (x, y) comes from.
    auto source = [&](int x, int y) -> std::pair<int, int> {
        switch (orientation) {
            case 2:  // mirrored left to right
                return {w - 1 - x, y};
            case 3:  // turned half a turn
                return {w - 1 - x, h - 1 - y};
            case 4:  // mirrored top to bottom
                return {x, h - 1 - y};
            case 5:  // mirrored across the main diagonal
                return {y, x};
            case 6:  // shown a quarter turn clockwise
                return {y, h - 1 - x};
            case 7:  // mirrored across the other diagonal
                return {w - 1 - y, h - 1 - x};
            default:  // 8: shown a quarter turn anticlockwise
                return {w - 1 - y, x};
        }
    };
    std::vector<uint8_t> turned(picture.bgra.size());
    for (int y = 0; y < outHeight; ++y) {
        auto* to = reinterpret_cast<uint32_t*>(turned.data()) + static_cast<size_t>(y) * outWidth;
        for (int x = 0; x < outWidth; ++x) {
            const auto [sx, sy] = source(x, y);
            std::memcpy(to + x, picture.bgra.data() + (static_cast<size_t>(sy) * w + sx) * 4, 4);
        }
    }
    picture.bgra = std::move(turned);
    picture.width = outWidth;
    picture.height = outHeight;
}

std::optional<DecodedPicture> DecodeJpeg(std::span<const uint8_t> bytes, int reduction,
                                         std::string& why) {
    // Freed however the read ends, a failed allocation of the pixels included.
    struct Reader {
        jpeg_decompress_struct info{};
        ErrorManager errors{};
        ~Reader() { jpeg_destroy_decompress(&info); }
    } reader;
    reader.info.err = jpeg_std_error(&reader.errors.base);
    reader.errors.base.error_exit = OnError;
    reader.errors.base.emit_message = OnMessage;
    DecodedPicture picture;
    int orientation = 1;
    if (!ReadInto(reader.info, reader.errors, bytes, reduction, picture, orientation)) {
        why = reader.errors.message[0] ? reader.errors.message : "JPEG layout could not be read";
        return std::nullopt;
    }
    ApplyExifOrientation(picture, orientation);
    return picture;
}

}  // namespace tollavex
