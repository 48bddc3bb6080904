#include "platform/render/text/TextPicture.h"

#include <algorithm>
#include <cmath>

namespace tollavex::TextPicture {

TextStyle ScaledStyle(const TextStyle& style, double k) {
    TextStyle s = style;
    s.fontSizePx *= k;
    s.minSizePx *= k;
    s.maxSizePx *= k;
    s.color.a = 1;
    if (s.outline)
        s.outline->widthPx *= k;
    if (s.shadow) {
        s.shadow->offsetXPx *= k;
        s.shadow->offsetYPx *= k;
        s.shadow->blurPx *= k;
    }
    return s;
}

double Margin(const TextStyle& s) {
    double m = 2;
    if (s.outline)
        m += std::max(0.0, s.outline->widthPx);
    if (s.shadow)
        m += std::max(std::abs(s.shadow->offsetXPx), std::abs(s.shadow->offsetYPx)) +
             2 * std::max(0.0, s.shadow->blurPx);
    return std::ceil(m);
}

bool IsUpright(const cairo_matrix_t& m) {
    constexpr double e = 1e-4;
    return std::abs(m.xx - 1) < e && std::abs(m.yy - 1) < e && std::abs(m.xy) < e &&
           std::abs(m.yx) < e;
}

Phase PhaseOf(const cairo_matrix_t& textToDevice) {
    if (!IsUpright(textToDevice))
        return {};
    return {textToDevice.x0 - std::floor(textToDevice.x0),
            textToDevice.y0 - std::floor(textToDevice.y0)};
}

cairo_matrix_t ImageToDevice(const cairo_matrix_t& textToDevice, double offsetX, double offsetY) {
    cairo_matrix_t shift, imageToDevice;
    cairo_matrix_init_translate(&shift, -offsetX, -offsetY);
    cairo_matrix_multiply(&imageToDevice, &shift, &textToDevice);
    return imageToDevice;
}

}  // namespace tollavex::TextPicture
