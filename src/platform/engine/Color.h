#pragma once

#include <algorithm>

namespace tollavex {

// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // 0xRRGGBBAA.
    static constexpr Color FromRgba32(unsigned rgba) {
        return FromBytes(int((rgba >> 24) & 0xFF), int((rgba >> 16) & 0xFF),
                         int((rgba >> 8) & 0xFF), int(rgba & 0xFF));
    }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    friend Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend bool operator==(Color, Color) = default;
};

}  // namespace tollavex
