#include "platform/render/DitheredFill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/render/Texture.h"

namespace tollavex {

namespace {

// Interleaved gradient noise: a threshold in [0, 1) per pixel without a visible grid, as good
// as blue noise at one step of eight bits. Tiled from 64 x 64, which no eye finds at that step.
constexpr int TILE = 64;
// One threshold holds for four pixels of a row, so the PNG encoder's run matching still finds
// runs in a dithered gradient; a four-pixel dash one step of eight bits deep is invisible.
constexpr int SPAN = 4;

struct ThresholdTile {
    ThresholdTile() {
        for (int y = 0; y < TILE; ++y)
            for (int x = 0; x < TILE; ++x) {
                const float f =
                    0.06711056f * static_cast<float>(x) + 0.00583715f * static_cast<float>(y);
                const float g = 52.9829189f * (f - std::floor(f));
                values[y * TILE + x] = g - std::floor(g);
            }
    }
    float values[TILE * TILE];
};

const ThresholdTile& Thresholds() {
    static const ThresholdTile tile;
    return tile;
}

uint32_t Quantise(float value, float threshold) {
    const float scaled = std::clamp(value, 0.0f, 1.0f) * 255.0f + threshold;
    return static_cast<uint32_t>(std::min(scaled, 255.0f));
}

}  // namespace

void DitheredFill(Texture& texture,
                  const std::function<void(int y, std::span<Color> row)>& fillRow) {
    const int w = texture.GetWidth(), h = texture.GetHeight();
    std::vector<Color> row(static_cast<size_t>(w));
    uint8_t* data = texture.GetData();
    const ThresholdTile& thresholds = Thresholds();
    for (int y = 0; y < h; ++y) {
        fillRow(y, row);
        const float* tileRow = thresholds.values + (y % TILE) * TILE;
        auto* out =
            reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * texture.GetStride());
        for (int x = 0; x < w; ++x) {
            const Color c = row[static_cast<size_t>(x)];
            const float a = std::clamp(c.a, 0.0f, 1.0f);
            const float t = tileRow[(x / SPAN) % TILE];
            const uint32_t alpha = Quantise(a, t);
            // Premultiplied by the alpha as stored, so no channel ever exceeds it.
            const float stored = static_cast<float>(alpha) / 255.0f;
            const auto channel = [&](float v) {
                return std::min(Quantise(std::clamp(v, 0.0f, 1.0f) * stored, t), alpha);
            };
            out[x] = alpha << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
        }
    }
    texture.MarkDirty();
}

}  // namespace tollavex
