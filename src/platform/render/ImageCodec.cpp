#include "platform/render/ImageCodec.h"

#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/ImageInspector.h"
#include "platform/render/PictureDecoders.h"
#include "platform/render/PngWriter.h"

namespace tollavex {

namespace {

// 65536 * 255 / a, rounded: turns a premultiplied channel back into a straight one.
constexpr std::array<uint32_t, 256> kUnpremultiply = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t a = 1; a < 256; ++a)
        t[a] = (255u * 65536u + a / 2) / a;
    return t;
}();

void Refuse(const std::string& name, const std::string& why) {
    Log::Warning("Could not decode picture" + (name.empty() ? std::string() : " " + name) + ": " +
                 why);
}

// The reduced-scale JPEG decode (1/2, 1/4, 1/8) that still leaves the longer side >= maxSize.
int JpegReduction(const ImageHeader& header, int maxSize) {
    if (maxSize <= 0)
        return 1;
    int longer = std::max(header.width, header.height);
    for (int r : {8, 4, 2})
        if ((longer + r - 1) / r >= maxSize)
            return r;
    return 1;
}

void Premultiply(std::vector<uint8_t>& bgra) {
    for (size_t i = 0; i + 3 < bgra.size(); i += 4) {
        const uint32_t a = bgra[i + 3];
        if (a == 255)
            continue;
        for (size_t c = 0; c < 3; ++c)
            bgra[i + c] = static_cast<uint8_t>((bgra[i + c] * a + 127) / 255);
    }
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes, int maxSize,
                                            std::string name, int64_t maxPixels) {
    std::string why;
    auto header = InspectImage(bytes, &why);
    if (!header) {
        Refuse(name, why);
        return nullptr;
    }
    int reduction = header->format == ImageFormat::Jpeg ? JpegReduction(*header, maxSize) : 1;
    int64_t decodedPixels = int64_t{(header->width + reduction - 1) / reduction} *
                            ((header->height + reduction - 1) / reduction);
    if (decodedPixels > std::min(maxPixels, MAX_DECODED_PIXELS)) {
        Refuse(name, "picture too large (" + std::to_string(header->width) + "x" +
                         std::to_string(header->height) + ")");
        return nullptr;
    }

    std::optional<DecodedPicture> picture = header->format == ImageFormat::Png
                                                ? DecodePng(bytes, why)
                                                : DecodeJpeg(bytes, reduction, why);
    if (!picture) {
        Refuse(name, why.empty() ? "the decoder found the data damaged" : why);
        return nullptr;
    }
    if (header->format == ImageFormat::Png)
        Premultiply(picture->bgra);  // filtering below needs premultiplied colour

    cv::Mat bgra(picture->height, picture->width, CV_8UC4, picture->bgra.data());
    if (maxSize > 0 && std::max(bgra.cols, bgra.rows) > maxSize) {
        double scale = static_cast<double>(maxSize) / std::max(bgra.cols, bgra.rows);
        cv::Size size(std::max(1, static_cast<int>(std::lround(bgra.cols * scale))),
                      std::max(1, static_cast<int>(std::lround(bgra.rows * scale))));
        cv::Mat scaled;
        cv::resize(bgra, scaled, size, 0, 0, cv::INTER_AREA);
        bgra = scaled;
    }

    auto texture = Texture::Create(bgra.cols, bgra.rows, std::move(name));
    if (!texture)
        return nullptr;
    for (int y = 0; y < bgra.rows; ++y) {
        const uint8_t* p = bgra.ptr<uint8_t>(y);
        auto* row = reinterpret_cast<uint32_t*>(texture->GetData() + y * texture->GetStride());
        for (int x = 0; x < bgra.cols; ++x, p += 4)
            row[x] = uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }
    texture->MarkDirty();
    return texture;
}

std::vector<uint8_t> ImageCodec::EncodePNG(const Texture& texture) {
    // Cairo's rows run top down like the file's; its words are premultiplied ARGB.
    auto straightRow = [&texture](int y, uint8_t* rgba) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(texture.GetData() + y * texture.GetStride());
        for (int x = 0; x < texture.GetWidth(); ++x, rgba += 4) {
            uint32_t v = row[x], a = v >> 24;
            if (a == 255 || a == 0) {
                rgba[0] = static_cast<uint8_t>(v >> 16), rgba[1] = static_cast<uint8_t>(v >> 8),
                rgba[2] = static_cast<uint8_t>(v);
            } else {
                uint32_t k = kUnpremultiply[a];
                auto un = [k](uint32_t c) {
                    return static_cast<uint8_t>(std::min<uint32_t>(255, (c * k + 32768) >> 16));
                };
                rgba[0] = un((v >> 16) & 0xFF), rgba[1] = un((v >> 8) & 0xFF),
                rgba[2] = un(v & 0xFF);
            }
            rgba[3] = static_cast<uint8_t>(a);
        }
    };
    return PngWriter::Write(texture.GetWidth(), texture.GetHeight(), straightRow);
}

}  // namespace tollavex
