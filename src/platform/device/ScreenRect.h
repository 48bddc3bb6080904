#pragma once

#include <optional>
#include <string_view>

namespace tollavex {

// A rectangle of screen pixels, origin at the bottom left.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    // "x,y,w,h" in whole pixels, none unless all four are there and none is negative.
    static std::optional<ScreenRect> Parse(std::string_view text);
    // The part of this rectangle that lies inside `other`; empty (0 × 0) when none does.
    ScreenRect Intersect(const ScreenRect& other) const;
    bool IsEmpty() const { return width <= 0 || height <= 0; }

    friend bool operator==(const ScreenRect&, const ScreenRect&) = default;
};

}  // namespace tollavex
