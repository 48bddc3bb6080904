#include "input/sceneutils/ColorUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "input/sceneutils/HtmlColorNames.h"
#include "platform/engine/ColorHex.h"

namespace tollavex {

namespace {

uint8_t ChannelToByte(float value) {
    if (!(value > 0))
        return 0;  // also not-a-number
    if (value >= 1)
        return 255;
    return static_cast<uint8_t>(std::lround(value * 255.0f));
}

}  // namespace

std::array<uint8_t, 4> ColorUtils::ToBytes(Color color) {
    return {ChannelToByte(color.r), ChannelToByte(color.g), ChannelToByte(color.b),
            ChannelToByte(color.a)};
}

std::string ColorUtils::ColorToRGBAString(Color color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out = "#";
    for (uint8_t byte : ToBytes(color)) {
        out += kDigits[byte >> 4];
        out += kDigits[byte & 0xF];
    }
    return out;
}

std::optional<Color> ColorUtils::TryParseHtmlColor(std::string_view colorString) {
    if (colorString.starts_with('#'))
        return ParseHexColor(colorString);
    if (auto rgba = HtmlColorNames::Find(colorString))
        return Color::FromRgba32(*rgba);
    return std::nullopt;
}

Color ColorUtils::ColorFromRGBAString(std::string_view colorString) {
    return TryParseHtmlColor(colorString).value_or(Color::Clear());
}

bool ColorUtils::AreColorsTheSame(Color c1, Color c2, int precision) {
    const auto a = ToBytes(c1);
    const auto b = ToBytes(c2);
    for (size_t i = 0; i < a.size(); ++i)
        if (std::abs(int(a[i]) - int(b[i])) > precision)
            return false;
    return true;
}

bool ColorUtils::AreColorArraysTheSame(std::span<const Color> colors1,
                                       std::span<const Color> colors2, int precision) {
    if (colors1.size() != colors2.size())
        return false;
    for (size_t i = 0; i < colors1.size(); ++i)
        if (!AreColorsTheSame(colors1[i], colors2[i], precision))
            return false;
    return true;
}

bool ColorUtils::AreColorArraysTheSame(const std::vector<Color>* colors1,
                                       const std::vector<Color>* colors2, int precision) {
    if (!colors1 || !colors2)
        return false;
    return AreColorArraysTheSame(std::span<const Color>(*colors1), std::span<const Color>(*colors2),
                                 precision);
}

std::vector<Vector4> ColorUtils::GetVector4ArrayFromColorArray(std::span<const Color> colors) {
    std::vector<Vector4> out;
    out.reserve(colors.size());
    for (const Color& c : colors)
        out.push_back({c.r, c.g, c.b, c.a});
    return out;
}

}  // namespace tollavex
