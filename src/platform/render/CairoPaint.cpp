#include "platform/render/CairoPaint.h"

#include <algorithm>
#include <numbers>

namespace tollavex {

void RoundedRect(cairo_t* cr, double x, double y, double width, double height, double radius) {
    constexpr double PI = std::numbers::pi;
    radius = std::min({radius, width / 2, height / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + width - radius, y + radius, radius, -PI / 2, 0);
    cairo_arc(cr, x + width - radius, y + height - radius, radius, 0, PI / 2);
    cairo_arc(cr, x + radius, y + height - radius, radius, PI / 2, PI);
    cairo_arc(cr, x + radius, y + radius, radius, PI, 3 * PI / 2);
    cairo_close_path(cr);
}

}  // namespace tollavex
