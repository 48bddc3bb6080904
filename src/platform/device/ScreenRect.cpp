#include "platform/device/ScreenRect.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tollavex {

std::optional<ScreenRect> ScreenRect::Parse(std::string_view text) {
    std::array<int, 4> numbers{};
    const char* at = text.data();
    const char* end = text.data() + text.size();
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (at == end || *at != ',')
                return std::nullopt;
            ++at;
        }
        // from_chars takes no sign but '-', no spaces and reports overflow.
        auto [next, error] = std::from_chars(at, end, numbers[i]);
        if (error != std::errc() || numbers[i] < 0)
            return std::nullopt;
        at = next;
    }
    if (at != end)
        return std::nullopt;
    return ScreenRect{numbers[0], numbers[1], numbers[2], numbers[3]};
}

ScreenRect ScreenRect::Intersect(const ScreenRect& other) const {
    // In 64 bits: x + width may pass the int range.
    const long long left = std::max<long long>(x, other.x);
    const long long bottom = std::max<long long>(y, other.y);
    const long long right = std::min<long long>(0LL + x + width, 0LL + other.x + other.width);
    const long long top = std::min<long long>(0LL + y + height, 0LL + other.y + other.height);
    if (right <= left || top <= bottom)
        return {};
    return ScreenRect{static_cast<int>(left), static_cast<int>(bottom),
                      static_cast<int>(right - left), static_cast<int>(top - bottom)};
}

}  // namespace tollavex
