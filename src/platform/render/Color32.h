#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Color.h"

namespace tollavex {

// A colour with straight alpha, 8 bits a channel.
struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;

    static Color32 FromColor(Color c) {
        auto q = [](float v) {
            return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    Color ToColor() const { return Color::FromBytes(r, g, b, a); }
    friend bool operator==(Color32, Color32) = default;
};

// Cairo's pixel: one native-endian word, alpha in the high byte, colour premultiplied.
inline uint32_t PremultipliedPixel(Color32 c) {
    auto mul = [a = c.a](uint8_t v) { return static_cast<uint32_t>((v * a + 127) / 255); };
    return (static_cast<uint32_t>(c.a) << 24) | (mul(c.r) << 16) | (mul(c.g) << 8) | mul(c.b);
}

inline Color32 StraightColor(uint32_t pixel) {
    uint32_t a = pixel >> 24;
    if (a == 0)
        return {0, 0, 0, 0};
    auto un = [a](uint32_t v) {
        return static_cast<uint8_t>(std::min<uint32_t>(255, (v * 255 + a / 2) / a));
    };
    return {un((pixel >> 16) & 0xFF), un((pixel >> 8) & 0xFF), un(pixel & 0xFF),
            static_cast<uint8_t>(a)};
}

}  // namespace tollavex
