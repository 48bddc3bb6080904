#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "input/sceneutils/Vector4.h"
#include "platform/engine/Color.h"

namespace tollavex {

// Colour strings and comparisons at 8-bit precision.
class ColorUtils {
  public:
    ColorUtils() = delete;

    // Each channel clamped to 0..1 and rounded to 0..255; not-a-number reads as 0.
    static std::array<uint8_t, 4> ToBytes(Color color);

    // "#RRGGBBAA", upper-case hexadecimal digits.
    static std::string ColorToRGBAString(Color color);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" (digits in either case) or an HTML colour keyword;
    // transparent black when the text is none of these.
    static Color ColorFromRGBAString(std::string_view colorString);
    // The same, with failure told apart from a parsed transparent black.
    static std::optional<Color> TryParseHtmlColor(std::string_view colorString);

    // True when no 8-bit channel differs by more than `precision`.
    static bool AreColorsTheSame(Color c1, Color c2, int precision = 0);
    // Same length and every pair at the same index the same.
    static bool AreColorArraysTheSame(std::span<const Color> colors1,
                                      std::span<const Color> colors2, int precision = 0);
    // False when either list is missing.
    static bool AreColorArraysTheSame(const std::vector<Color>* colors1,
                                      const std::vector<Color>* colors2, int precision = 0);

    static std::vector<Vector4> GetVector4ArrayFromColorArray(std::span<const Color> colors);
};

}  // namespace tollavex
