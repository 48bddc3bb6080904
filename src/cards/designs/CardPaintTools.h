#pragma once

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cards/designs/CardDesign.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/CairoPaint.h"

namespace tollavex::card_paint {

// Small drawing helpers shared by the card painters (face, backdrop, effects, panels).

inline constexpr double PI = 3.14159265358979323846;

inline void AddStop(cairo_pattern_t* pattern, double offset, Color c, double alphaScale = 1) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a * alphaScale);
}

inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// A straight line whose alpha rises from nothing over `fade` of its length at each end.
inline void FadingLine(cairo_t* cr, Color c, double alpha, double x0, double y0, double x1,
                       double y1, double width, double fade) {
    CairoPatternPtr ramp(cairo_pattern_create_linear(x0, y0, x1, y1));
    AddStop(ramp.get(), 0, c, 0);
    AddStop(ramp.get(), fade, c, alpha);
    AddStop(ramp.get(), 1 - fade, c, alpha);
    AddStop(ramp.get(), 1, c, 0);
    cairo_set_source(cr, ramp.get());
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

struct PixelBox {
    double x, y, w, h;
};

inline PixelBox ToPixels(const CardBox& box, double W, double H) {
    return {(box.u - box.w / 2) * W, (box.v - box.h / 2) * H, box.w * W, box.h * H};
}

// A fixed sequence of numbers in [0, 1) from a seed, so a design paints the same every time.
class SeededRandom {
  public:
    explicit SeededRandom(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {}
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 4294967296.0;
    }
    double Between(double lo, double hi) { return lo + (hi - lo) * Next(); }

  private:
    uint32_t state;
};

// A hue (0..1, wrapping) at full saturation and the given lightness mix towards white.
inline Color Hue(double hue, float whiteness = 0) {
    hue -= std::floor(hue);
    const auto channel = [&](double offset) {
        double k = std::fmod(hue * 6 + offset, 6.0);
        const double v = 1 - std::max(0.0, std::min({k, 4 - k, 1.0}));
        return static_cast<float>(v + (1 - v) * whiteness);
    };
    return {channel(5), channel(3), channel(1), 1};
}

}  // namespace tollavex::card_paint
