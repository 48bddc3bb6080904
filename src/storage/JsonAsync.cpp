#include "storage/JsonAsync.h"

#include <cstdint>

#include "storage/text/Utf8Text.h"

namespace tollavex {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

uint32_t ReadUnit(std::string_view bytes, size_t at, size_t width, bool bigEndian) {
    uint32_t unit = 0;
    for (size_t i = 0; i < width; ++i) {
        const auto byte = static_cast<uint8_t>(bytes[at + (bigEndian ? i : width - 1 - i)]);
        unit = (unit << 8) | byte;
    }
    return unit;
}

std::string FromUtf16(std::string_view bytes, bool bigEndian, std::size_t& replaced) {
    std::string out;
    out.reserve(bytes.size());
    size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const uint32_t unit = ReadUnit(bytes, at, 2, bigEndian);
        at += 2;
        if (unit >= 0xD800 && unit <= 0xDBFF && at + 2 <= bytes.size()) {
            const uint32_t low = ReadUnit(bytes, at, 2, bigEndian);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                at += 2;
                AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        replaced += surrogate;
        AppendUtf8(out, surrogate ? kReplacement : unit);
    }
    if (at < bytes.size()) {
        ++replaced;
        AppendUtf8(out, kReplacement);
    }
    return out;
}

std::string FromUtf32(std::string_view bytes, bool bigEndian, std::size_t& replaced) {
    std::string out;
    out.reserve(bytes.size() / 2);
    size_t at = 0;
    for (; at + 4 <= bytes.size(); at += 4) {
        const uint32_t unit = ReadUnit(bytes, at, 4, bigEndian);
        const bool scalar = unit < 0xD800 || (unit > 0xDFFF && unit <= 0x10FFFF);
        replaced += !scalar;
        AppendUtf8(out, scalar ? unit : kReplacement);
    }
    if (at < bytes.size()) {
        ++replaced;
        AppendUtf8(out, kReplacement);
    }
    return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark) {
    return bytes.substr(0, mark.size()) == mark;
}

}  // namespace

std::string JsonAsync::ToUtf8(std::string_view bytes, std::size_t* replaced) {
    using namespace std::string_view_literals;
    std::size_t count = 0;
    std::string text;
    // The UTF-32 LE mark begins with the UTF-16 LE one, so it is checked first.
    if (StartsWith(bytes, "\xFF\xFE\0\0"sv)) {
        text = FromUtf32(bytes.substr(4), false, count);
    } else if (StartsWith(bytes, "\0\0\xFE\xFF"sv)) {
        text = FromUtf32(bytes.substr(4), true, count);
    } else if (StartsWith(bytes, "\xFF\xFE"sv)) {
        text = FromUtf16(bytes.substr(2), false, count);
    } else if (StartsWith(bytes, "\xFE\xFF"sv)) {
        text = FromUtf16(bytes.substr(2), true, count);
    } else {
        if (StartsWith(bytes, "\xEF\xBB\xBF"sv))
            bytes.remove_prefix(3);
        text = IsWellFormedUtf8(bytes) ? std::string(bytes) : MakeValidUtf8(bytes, &count);
    }
    if (replaced)
        *replaced = count;
    return text;
}

bool JsonAsync::IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

}  // namespace tollavex
