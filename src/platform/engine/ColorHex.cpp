#include "platform/engine/ColorHex.h"

#include <cstdint>

namespace tollavex {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#'))
        return std::nullopt;
    const std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        const int d = HexDigit(c);
        if (d < 0)
            return std::nullopt;
        value = (value << 4) | uint32_t(d);
    }
    if (digits.size() == 3) {
        // #RGB stands for #RRGGBB.
        const uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
        return Color::FromRgba32((r * 0x11) << 24 | (g * 0x11) << 16 | (b * 0x11) << 8 | 0xFF);
    }
    if (digits.size() == 6)
        value = (value << 8) | 0xFF;
    return Color::FromRgba32(value);
}

}  // namespace tollavex
