#include "platform/render/ImageInspector.h"

#include <cstring>

namespace tollavex {

namespace {

uint32_t Big32(const uint8_t* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
uint32_t Big16(const uint8_t* p) {
    return uint32_t(p[0]) << 8 | p[1];
}

std::optional<ImageHeader> Fail(std::string* whyNot, const char* reason) {
    if (whyNot)
        *whyNot = reason;
    return std::nullopt;
}

std::optional<ImageHeader> InspectPng(std::span<const uint8_t> b, std::string* whyNot) {
    size_t pos = 8;
    ImageHeader header{ImageFormat::Png};
    bool first = true;
    while (true) {
        if (b.size() - pos < 12)
            return Fail(whyNot, "PNG is truncated");
        uint32_t length = Big32(&b[pos]);
        const uint8_t* type = &b[pos + 4];
        if (length > 0x7FFFFFFFu || b.size() - pos - 12 < length)
            return Fail(whyNot, "PNG is truncated");
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return Fail(whyNot, "PNG does not start with IHDR");
            uint32_t w = Big32(&b[pos + 8]), h = Big32(&b[pos + 12]);
            if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu)
                return Fail(whyNot, "PNG size is invalid");
            header.width = static_cast<int>(w);
            header.height = static_cast<int>(h);
            first = false;
        }
        if (std::memcmp(type, "IEND", 4) == 0)
            return header;
        pos += 12 + length;
    }
}

bool IsStartOfFrame(uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<ImageHeader> InspectJpeg(std::span<const uint8_t> b, std::string* whyNot) {
    size_t pos = 2;
    ImageHeader header{ImageFormat::Jpeg};
    bool sawFrame = false;
    while (true) {
        if (pos >= b.size() || b[pos] != 0xFF)
            return Fail(whyNot, "JPEG is truncated or damaged");
        while (pos < b.size() && b[pos] == 0xFF)
            ++pos;  // fill bytes
        if (pos >= b.size())
            return Fail(whyNot, "JPEG is truncated");
        uint8_t marker = b[pos++];
        if (marker == 0xD9)
            return Fail(whyNot, "JPEG ends before any scan");
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;  // no length
        if (b.size() - pos < 2)
            return Fail(whyNot, "JPEG is truncated");
        uint32_t length = Big16(&b[pos]);
        if (length < 2 || b.size() - pos < length)
            return Fail(whyNot, "JPEG is truncated or damaged");
        if (IsStartOfFrame(marker)) {
            if (length < 8)
                return Fail(whyNot, "JPEG frame header is damaged");
            header.height = static_cast<int>(Big16(&b[pos + 3]));
            header.width = static_cast<int>(Big16(&b[pos + 5]));
            if (header.width == 0 || header.height == 0)
                return Fail(whyNot, "JPEG size is invalid");
            sawFrame = true;
        }
        pos += length;
        if (marker != 0xDA)
            continue;
        if (!sawFrame)
            return Fail(whyNot, "JPEG scan without a frame header");
        // Entropy-coded data: a marker is 0xFF followed by anything but 0x00 (a stuffed byte)
        // or a restart marker.
        while (true) {
            while (pos < b.size() && b[pos] != 0xFF)
                ++pos;
            if (b.size() - pos < 2)
                return Fail(whyNot, "JPEG is truncated");
            uint8_t next = b[pos + 1];
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) {
                pos += next == 0xFF ? 1 : 2;
                continue;
            }
            if (next == 0xD9)
                return header;
            break;  // another segment (progressive files have several scans)
        }
    }
}

}  // namespace

std::optional<ImageHeader> InspectImage(std::span<const uint8_t> bytes, std::string* whyNot) {
    static constexpr uint8_t pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 8 && std::memcmp(bytes.data(), pngSignature, 8) == 0)
        return InspectPng(bytes, whyNot);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF)
        return InspectJpeg(bytes, whyNot);
    return Fail(whyNot, bytes.empty() ? "no bytes" : "neither PNG nor JPEG");
}

}  // namespace tollavex
