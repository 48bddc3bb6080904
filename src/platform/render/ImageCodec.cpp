#include "platform/render/ImageCodec.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <array>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/render/ImageInspector.h"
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

int ReducedFlag(int reduction) {
    switch (reduction) {
        case 8:
            return cv::IMREAD_REDUCED_COLOR_8;
        case 4:
            return cv::IMREAD_REDUCED_COLOR_4;
        case 2:
            return cv::IMREAD_REDUCED_COLOR_2;
        default:
            return cv::IMREAD_COLOR;
    }
}

// Any decoded layout to 8-bit BGRA.
cv::Mat ToBgra8(const cv::Mat& decoded) {
    cv::Mat eight;
    if (decoded.depth() == CV_16U)
        decoded.convertTo(eight, CV_8U, 1.0 / 257.0);
    else
        eight = decoded;
    cv::Mat bgra;
    switch (eight.channels()) {
        case 1:
            cv::cvtColor(eight, bgra, cv::COLOR_GRAY2BGRA);
            break;
        case 2: {  // grey and alpha
            bgra.create(eight.size(), CV_8UC4);
            const int fromTo[] = {0, 0, 0, 1, 0, 2, 1, 3};
            cv::mixChannels(&eight, 1, &bgra, 1, fromTo, 4);
            break;
        }
        case 3:
            cv::cvtColor(eight, bgra, cv::COLOR_BGR2BGRA);
            break;
        case 4:
            bgra = eight;
            break;
        default:
            return {};
    }
    return bgra.depth() == CV_8U ? bgra : cv::Mat();
}

void Premultiply(cv::Mat& bgra) {
    for (int y = 0; y < bgra.rows; ++y) {
        uint8_t* p = bgra.ptr<uint8_t>(y);
        for (int x = 0; x < bgra.cols; ++x, p += 4) {
            uint32_t a = p[3];
            if (a == 255)
                continue;
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>((p[c] * a + 127) / 255);
        }
    }
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const uint8_t> bytes, int maxSize,
                                            std::string name) {
    std::string why;
    auto header = InspectImage(bytes, &why);
    if (!header) {
        Refuse(name, why);
        return nullptr;
    }
    int reduction = header->format == ImageFormat::Jpeg ? JpegReduction(*header, maxSize) : 1;
    int64_t decodedPixels = int64_t{(header->width + reduction - 1) / reduction} *
                            ((header->height + reduction - 1) / reduction);
    if (decodedPixels > MAX_DECODED_PIXELS) {
        Refuse(name, "picture too large (" + std::to_string(header->width) + "x" +
                         std::to_string(header->height) + ")");
        return nullptr;
    }

    // The PNG decoder keeps alpha only unchanged; the JPEG one applies EXIF orientation only
    // in colour mode (JPEG has no alpha to lose).
    int flags = header->format == ImageFormat::Png ? cv::IMREAD_UNCHANGED : ReducedFlag(reduction);
    cv::Mat decoded;
    try {
        cv::Mat raw(1, static_cast<int>(bytes.size()), CV_8U, const_cast<uint8_t*>(bytes.data()));
        decoded = cv::imdecode(raw, flags);
    } catch (const cv::Exception& e) {
        Refuse(name, e.what());
        return nullptr;
    }
    cv::Mat bgra = decoded.empty() ? cv::Mat() : ToBgra8(decoded);
    if (bgra.empty()) {
        Refuse(name, "the decoder found the data damaged");
        return nullptr;
    }
    if (header->format == ImageFormat::Png)
        Premultiply(bgra);  // filtering below needs premultiplied colour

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

std::vector<uint8_t> ImageCodec::EncodePNG(const Texture& texture, int compression) {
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
    return PngWriter::Write(texture.GetWidth(), texture.GetHeight(), straightRow, compression);
}

}  // namespace tollavex
