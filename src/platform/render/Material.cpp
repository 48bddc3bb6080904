#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>

namespace tollavex {

void TintPremultiplied(uint8_t* data, int width, int height, int stride, Color tint) {
    auto factor = [](float v) {
        return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 256));
    };
    float a = std::clamp(tint.a, 0.0f, 1.0f);
    // Straight tint on premultiplied pixels: colour channels take the tint's alpha too.
    uint32_t fa = factor(a), fr = factor(tint.r * a), fg = factor(tint.g * a),
             fb = factor(tint.b * a);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t pa = ((p >> 24) * fa + 128) >> 8, pr = (((p >> 16) & 0xFF) * fr + 128) >> 8;
            uint32_t pg = (((p >> 8) & 0xFF) * fg + 128) >> 8, pb = ((p & 0xFF) * fb + 128) >> 8;
            row[x] = (std::min(pa, 255u) << 24) | (std::min(pr, pa) << 16) |
                     (std::min(pg, pa) << 8) | std::min(pb, pa);
        }
    }
}

std::shared_ptr<Texture> Material::Apply(const Texture& source) const {
    auto out = source.Clone();
    if (!out)
        return nullptr;
    if (color != Color::White()) {
        TintPremultiplied(out->GetData(), out->GetWidth(), out->GetHeight(), out->GetStride(),
                          color);
        out->MarkDirty();
    }
    return out;
}

}  // namespace tollavex
