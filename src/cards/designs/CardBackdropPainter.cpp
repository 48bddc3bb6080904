#include "cards/designs/CardBackdropPainter.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

#include "cards/designs/CardPaintTools.h"
#include "platform/render/DitheredFill.h"
#include "platform/render/Texture.h"

namespace tollavex::card_paint {

namespace {

// ---- Numbers -------------------------------------------------------------------------------

// White noise in [-1, 1] for a lattice point.
float Hash(int x, int y, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 0x8DA6B343u ^ static_cast<uint32_t>(y) * 0xD8163841u ^
                 seed * 0xCB1AB31Fu;
    h = (h ^ (h >> 13)) * 0x5BD1E995u;
    h ^= h >> 15;
    return static_cast<float>(h & 0xFFFFFF) / 8388607.5f - 1;
}

// Smooth value noise in [-1, 1] with features `sx` by `sy` pixels large, a row at a time: the
// lattice values of the row's two lattice lines are looked up once, not per pixel.
class NoiseRow {
  public:
    NoiseRow(int width, float sx, float sy, uint32_t seed)
        : sx(sx), sy(sy), seed(seed), cells(static_cast<size_t>(width / sx) + 2), values(width) {}

    // The noise of every pixel of row y.
    std::span<const float> At(int y) {
        const float fy = static_cast<float>(y) / sy;
        const int iy = static_cast<int>(std::floor(fy));
        float ty = fy - static_cast<float>(iy);
        ty = ty * ty * (3 - 2 * ty);
        if (iy != latticeRow) {
            latticeRow = iy;
            top.resize(cells + 1);
            bottom.resize(cells + 1);
            for (size_t i = 0; i <= cells; ++i) {
                top[i] = Hash(static_cast<int>(i), iy, seed);
                bottom[i] = Hash(static_cast<int>(i), iy + 1, seed);
            }
        }
        for (size_t x = 0; x < values.size(); ++x) {
            const float fx = static_cast<float>(x) / sx;
            const auto ix = static_cast<size_t>(fx);
            float tx = fx - static_cast<float>(ix);
            tx = tx * tx * (3 - 2 * tx);
            const float a = top[ix] + (top[ix + 1] - top[ix]) * tx;
            const float b = bottom[ix] + (bottom[ix + 1] - bottom[ix]) * tx;
            values[x] = a + (b - a) * ty;
        }
        return values;
    }

  private:
    float sx, sy;
    uint32_t seed;
    size_t cells;
    int latticeRow = INT32_MIN;
    std::vector<float> top, bottom, values;
};

// A bump of height 1 at `centre`, `width` wide on either side, smooth at both ends.
float Bump(float t, float centre, float width) {
    const float d = std::abs(t - centre) / width;
    if (d >= 1)
        return 0;
    const float s = 1 - d * d;
    return s * s;
}

// atan2 to about a hundredth of a degree, several times cheaper than the library's.
float FastAtan2(float y, float x) {
    const float ax = std::abs(x), ay = std::abs(y);
    const float a = std::min(ax, ay) / std::max({ax, ay, 1e-9f});
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax)
        r = 1.57079637f - r;
    if (x < 0)
        r = 3.14159274f - r;
    return y < 0 ? -r : r;
}

void Over(Color& c, Color e, float a) {
    c.r += (e.r - c.r) * a;
    c.g += (e.g - c.g) * a;
    c.b += (e.b - c.b) * a;
}

// Light added the way a screen adds it: bright stays bright, nothing clips hard.
void Screen(Color& c, Color e, float a) {
    c.r = 1 - (1 - c.r) * (1 - e.r * a);
    c.g = 1 - (1 - c.g) * (1 - e.g * a);
    c.b = 1 - (1 - c.b) * (1 - e.b * a);
}

// ---- Layers --------------------------------------------------------------------------------

// One step of the backdrop, applied to a row after the steps before it.
class Layer {
  public:
    virtual ~Layer() = default;
    virtual void Row(int y, std::span<Color> row) const = 0;
};

// Position along a direction `degrees` from the vertical, 0 at one corner and 1 at the other.
struct Axis {
    Axis(double w, double h, double degrees) {
        const double a = degrees * PI / 180;
        dx = static_cast<float>(std::sin(a));
        dy = static_cast<float>(std::cos(a));
        const double half = 0.5 * (std::abs(w * dx) + std::abs(h * dy));
        scale = static_cast<float>(1 / (2 * half));
        cx = static_cast<float>(w / 2);
        cy = static_cast<float>(h / 2);
    }
    float At(float x, float y) const { return ((x - cx) * dx + (y - cy) * dy) * scale + 0.5f; }
    float dx, dy, scale, cx, cy;
};

class BaseLayer final : public Layer {
  public:
    BaseLayer(const CardDesign& d, double w, double h) : axis(w, h, d.baseAngle) {
        const size_t n = d.base.size();
        for (size_t i = 0; i < table.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(table.size() - 1);
            if (n == 1) {
                table[i] = d.base[0];
                continue;
            }
            const float at = t * static_cast<float>(n - 1);
            const size_t k = std::min(static_cast<size_t>(at), n - 2);
            table[i] = Mix(d.base[k], d.base[k + 1], at - static_cast<float>(k));
        }
    }
    void Row(int y, std::span<Color> row) const override {
        const float fy = static_cast<float>(y);
        for (size_t x = 0; x < row.size(); ++x) {
            const float t = std::clamp(axis.At(static_cast<float>(x), fy), 0.0f, 1.0f);
            row[x] = table[static_cast<size_t>(t * (table.size() - 1) + 0.5f)];
            row[x].a = 1;
        }
    }

  private:
    Axis axis;
    std::array<Color, 2048> table;
};

class MaterialLayer final : public Layer {
  public:
    MaterialLayer(const CardDesign& d, double w, double h)
        : kind(d.material.kind == "grain"     ? Kind::Grain
               : d.material.kind == "brushed" ? Kind::Brushed
                                              : Kind::Polished),
          strength(d.material.strength),
          axis(w, h, d.baseAngle + 35),
          seed(static_cast<uint32_t>(d.id)),
          coarse(static_cast<int>(w), kind == Kind::Grain ? 52 : 240,
                 kind == Kind::Grain ? 52 : 1.3f, seed + 1),
          fine(static_cast<int>(w), kind == Kind::Grain ? 6 : 70, kind == Kind::Grain ? 6 : 0.7f,
               seed + 2) {}
    void Row(int y, std::span<Color> row) const override {
        const float s = strength, fy = static_cast<float>(y);
        const bool noisy = kind != Kind::Polished;
        const std::span<const float> slow = noisy ? coarse.At(y) : std::span<const float>();
        const std::span<const float> quick = noisy ? fine.At(y) : std::span<const float>();
        for (size_t i = 0; i < row.size(); ++i) {
            const float fx = static_cast<float>(i);
            Color& c = row[i];
            if (kind == Kind::Grain) {
                // Cast bronze: fine sand with a slow mottle through it.
                const float fine = Hash(static_cast<int>(i), y, seed);
                const float mottle = 0.6f * slow[i] + 0.4f * quick[i];
                Scale(c, 1 + s * (0.015f * fine + 0.08f * mottle));
            } else if (kind == Kind::Brushed) {
                // Fine streaks along the width, long in x and a pixel or two in y.
                const float streak = 0.6f * slow[i] + 0.4f * quick[i];
                Scale(c, 1 + s * 0.085f * streak);
            } else {
                // Mirror-smooth: broad bright reflections and one darker one between them.
                const float t = axis.At(fx, fy);
                const float light = 0.55f * Bump(t, 0.2f, 0.09f) + 0.4f * Bump(t, 0.64f, 0.12f) +
                                    0.25f * Bump(t, 0.86f, 0.05f);
                const float dark = 0.2f * Bump(t, 0.43f, 0.1f);
                Over(c, Color::White(), std::min(1.0f, s * light));
                Scale(c, 1 - s * dark);
            }
        }
    }

  private:
    static void Scale(Color& c, float k) {
        c.r *= k;
        c.g *= k;
        c.b *= k;
    }
    enum class Kind { Grain, Brushed, Polished };
    Kind kind;
    float strength;
    Axis axis;
    uint32_t seed;
    // Rows are painted one after another, top down; each keeps its lattice line.
    mutable NoiseRow coarse, fine;
};

// The light behind the player.
class GlowLayer final : public Layer {
  public:
    GlowLayer(const CardDesign& d, const CardLayout& layout, double w, double h) : glow(d.glow) {
        const PixelBox photo = ToPixels(layout.photo, w, h);
        cx = static_cast<float>(photo.x + photo.w / 2);
        cy = static_cast<float>(photo.y + photo.h * 0.4);
        radius = static_cast<float>(std::max(photo.w, photo.h) * 0.72);
    }
    void Row(int y, std::span<Color> row) const override {
        const float dy = (static_cast<float>(y) - cy) / radius;
        if (std::abs(dy) >= 1)
            return;
        // Only the pixels of this row that lie inside the circle.
        const float half = std::sqrt(1 - dy * dy) * radius;
        const auto from = static_cast<size_t>(std::max(0.0f, cx - half));
        const auto to = std::min(row.size(), static_cast<size_t>(std::max(0.0f, cx + half + 1)));
        for (size_t x = from; x < to; ++x) {
            const float dx = (static_cast<float>(x) - cx) / radius;
            const float d2 = dx * dx + dy * dy;
            if (d2 >= 1)
                continue;
            const float f = (1 - d2) * (1 - d2) * (1 - 0.35f * std::sqrt(d2));
            Over(row[x], glow, glow.a * f);
        }
    }

  private:
    Color glow;
    float cx, cy, radius;
};

// Holographic foil: bands of every hue along a direction, bent by a slow noise.
class FoilLayer final : public Layer {
  public:
    FoilLayer(const CardEffect& e, double w, double h)
        : effect(e), axis(w, h, e.angle), bend(static_cast<int>(w), 150, 150, e.seed) {
        bands = static_cast<float>(std::hypot(w, h) / e.size);
        for (size_t i = 0; i < hues.size(); ++i)
            hues[i] = Hue(static_cast<double>(i) / hues.size(), 0.25f);
    }
    void Row(int y, std::span<Color> row) const override {
        const float fy = static_cast<float>(y);
        const std::span<const float> noise = bend.At(y);
        for (size_t x = 0; x < row.size(); ++x) {
            const float fx = static_cast<float>(x);
            float hue = axis.At(fx, fy) * bands + 0.35f * noise[x];
            hue -= std::floor(hue);
            const Color foil = hues[static_cast<size_t>(hue * (hues.size() - 1))];
            // Tinted through the hue, so even a white card shows its colours.
            Color& c = row[x];
            const Color tinted{c.r * (0.55f + 0.5f * foil.r), c.g * (0.55f + 0.5f * foil.g),
                               c.b * (0.55f + 0.5f * foil.b), 1};
            Over(c, tinted, effect.alpha);
        }
    }

  private:
    CardEffect effect;
    Axis axis;
    mutable NoiseRow bend;
    float bands;
    std::array<Color, 1024> hues;
};

// Curtains of light hanging from a wavy lower edge, shifting from one colour to another.
class AuroraLayer final : public Layer {
  public:
    AuroraLayer(const CardEffect& e, double w, double h)
        : effect(e), height(static_cast<float>(h)) {
        const int width = static_cast<int>(w);
        NoiseRow noise(width, 38, 1, e.seed);
        for (int k = 0; k < std::max(1, e.count); ++k) {
            Curtain curtain;
            const std::span<const float> wobble = noise.At(k);
            for (int x = 0; x < width; ++x) {
                const float fx = static_cast<float>(x), fw = static_cast<float>(w);
                const float edge = (e.v + 0.09f * k) * height +
                                   std::sin(fx / fw * 5.2f + 1.7f * k) * 0.05f * height +
                                   std::sin(fx / fw * 17.0f + 0.9f * k) * 0.015f * height;
                const float shimmer =
                    0.62f + 0.38f * std::sin(fx * 0.11f + 4 * wobble[static_cast<size_t>(x)]);
                const float t = std::fmod(fx / fw * 0.8f + 0.3f * k, 1.0f);
                curtain.edge.push_back(edge);
                curtain.strength.push_back(shimmer * (0.7f - 0.15f * k));
                curtain.color.push_back(
                    Mix(e.color, e.color2, 0.5f - 0.5f * std::cos(t * 2 * float(PI))));
            }
            curtains.push_back(std::move(curtain));
        }
    }
    void Row(int y, std::span<Color> row) const override {
        const float fy = static_cast<float>(y);
        for (const Curtain& curtain : curtains)
            for (size_t x = 0; x < row.size(); ++x) {
                // Bright along the lower edge, a long tail upward, a short one below.
                const float d = (fy - curtain.edge[x]) / (0.06f * height);
                const float f = d > 0 ? 1 / (1 + 9 * d * d) : 1 / (1 + 0.12f * d * d);
                Screen(row[x], curtain.color[x], effect.alpha * curtain.strength[x] * f);
            }
    }

  private:
    struct Curtain {
        std::vector<float> edge, strength;
        std::vector<Color> color;
    };
    CardEffect effect;
    float height;
    std::vector<Curtain> curtains;
};

// Floodlight cones from above the top corners, crossing over the pitch.
class BeamsLayer final : public Layer {
  public:
    BeamsLayer(const CardEffect& e, double w, double h) : effect(e) {
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        for (int i = 0; i < std::max(1, e.count); ++i) {
            const bool left = i % 2 == 0;
            const float step = static_cast<float>(i / 2);
            Beam beam;
            beam.ox = fw * (left ? 0.06f + 0.2f * step : 0.94f - 0.2f * step);
            beam.oy = -0.06f * fh;
            const float tx = fw * (left ? 0.62f + 0.1f * step : 0.38f - 0.1f * step);
            const float ty = fh * 0.78f;
            const float len = std::hypot(tx - beam.ox, ty - beam.oy);
            beam.dx = (tx - beam.ox) / len;
            beam.dy = (ty - beam.oy) / len;
            beam.spread = std::tan(0.16f - 0.02f * step);
            beam.reach = fh * 1.1f;
            beams.push_back(beam);
        }
    }
    void Row(int y, std::span<Color> row) const override {
        const float fy = static_cast<float>(y);
        for (const Beam& b : beams)
            for (size_t x = 0; x < row.size(); ++x) {
                const float px = static_cast<float>(x) - b.ox, py = fy - b.oy;
                const float along = px * b.dx + py * b.dy;
                if (along <= 0)
                    continue;
                const float across = std::abs(px * b.dy - py * b.dx) / (along * b.spread);
                if (across >= 1)
                    continue;
                const float core = (1 - across * across) * (1 - across * across);
                const float fade = std::max(0.0f, 1 - along / b.reach);
                Screen(row[x], effect.color, effect.alpha * core * fade * fade);
            }
    }

  private:
    struct Beam {
        float ox, oy, dx, dy, spread, reach;
    };
    CardEffect effect;
    std::vector<Beam> beams;
};

// Soft rays of light from one point, fading with distance.
class RaysLayer final : public Layer {
  public:
    RaysLayer(const CardEffect& e, double w, double h)
        : effect(e),
          cx(static_cast<float>(e.u * w)),
          cy(static_cast<float>(e.v * h)),
          reach(static_cast<float>(std::hypot(w, h) * 0.8)) {
        // The brightness of every direction, looked up rather than worked out per pixel.
        const double count = std::max(2, e.count);
        for (size_t i = 0; i < strength.size(); ++i) {
            const double angle = (static_cast<double>(i) / (strength.size() - 1) * 2 - 1) * PI;
            const double phase = 0.5 + 0.5 * std::cos(angle * count);
            strength[i] = static_cast<float>(0.25 + 0.75 * phase * phase * phase);
        }
    }
    void Row(int y, std::span<Color> row) const override {
        const float dy = static_cast<float>(y) - cy;
        constexpr float toIndex = (RAY_STEPS - 1) / (2 * static_cast<float>(PI));
        for (size_t x = 0; x < row.size(); ++x) {
            const float dx = static_cast<float>(x) - cx;
            const float r = std::sqrt(dx * dx + dy * dy) / reach;
            if (r >= 1)
                continue;
            const float angle = FastAtan2(dy, dx) + static_cast<float>(PI);
            const float ray = strength[static_cast<size_t>(angle * toIndex + 0.5f)];
            const float fade = (1 - r) * (1 - r);
            Screen(row[x], effect.color, effect.alpha * ray * fade);
        }
    }

  private:
    static constexpr size_t RAY_STEPS = 4096;
    CardEffect effect;
    float cx, cy, reach;
    std::array<float, RAY_STEPS> strength;
};

// Print dots on a grid at `angle`, growing towards the bottom and away from the light; each
// pixel's cover of its dot is worked out exactly, so thousands of dots cost no paths.
class HalftoneLayer final : public Layer {
  public:
    HalftoneLayer(const CardEffect& e, double w, double h)
        : effect(e),
          pitch(std::max(6.0f, e.size)),
          ca(static_cast<float>(std::cos(e.angle * PI / 180))),
          sa(static_cast<float>(std::sin(e.angle * PI / 180))),
          cx(static_cast<float>(w / 2)),
          cy(static_cast<float>(h / 2)),
          width(static_cast<float>(w)),
          height(static_cast<float>(h)) {}
    void Row(int y, std::span<Color> row) const override {
        const float py = static_cast<float>(y) - cy;
        for (size_t x = 0; x < row.size(); ++x) {
            const float px = static_cast<float>(x) - cx;
            // The nearest grid point, in the grid's own turned frame and back.
            const float gx = std::round((px * ca + py * sa) / pitch) * pitch;
            const float gy = std::round((-px * sa + py * ca) / pitch) * pitch;
            const float dotX = gx * ca - gy * sa + cx, dotY = gx * sa + gy * ca + cy;
            const float t =
                std::clamp(0.85f * dotY / height + 0.35f * (1 - dotX / width) - 0.25f, 0.0f, 1.0f);
            const float radius = pitch * 0.52f * t;
            if (radius < 0.3f)
                continue;
            const float dx = static_cast<float>(x) - dotX, dy = static_cast<float>(y) - dotY;
            const float cover =
                std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            if (cover > 0)
                Over(row[x], effect.color, effect.alpha * cover);
        }
    }

  private:
    CardEffect effect;
    float pitch, ca, sa, cx, cy, width, height;
};

// Two diagonal highlights as light catches a foil card, light from above, shade below.
class SheenLayer final : public Layer {
  public:
    SheenLayer(const CardDesign& d, double w, double h)
        : sheen(d.sheen), alpha(d.sheenAlpha), axis(w, h, 60), height(static_cast<float>(h)) {}
    void Row(int y, std::span<Color> row) const override {
        const float fy = static_cast<float>(y), v = fy / height;
        // White over the top, black over the bottom: one scale and lift per row.
        const float top = 0.22f * std::max(0.0f, 1 - v / 0.3f);
        const float shade = 0.28f * std::max(0.0f, (v - 0.7f) / 0.3f);
        const float scale = (1 - top) * (1 - shade), lift = top * (1 - shade);
        for (size_t x = 0; x < row.size(); ++x) {
            const float t = axis.At(static_cast<float>(x), fy);
            const float light = Bump(t, 0.34f, 0.07f) + 0.6f * Bump(t, 0.585f, 0.035f);
            Color& c = row[x];
            if (light > 0)
                Over(c, sheen, alpha * light);
            c.r = c.r * scale + lift;
            c.g = c.g * scale + lift;
            c.b = c.b * scale + lift;
        }
    }

  private:
    Color sheen;
    float alpha;
    Axis axis;
    float height;
};

std::unique_ptr<Layer> PixelEffectLayer(const CardEffect& e, double w, double h) {
    if (e.kind == "foil")
        return std::make_unique<FoilLayer>(e, w, h);
    if (e.kind == "aurora")
        return std::make_unique<AuroraLayer>(e, w, h);
    if (e.kind == "beams")
        return std::make_unique<BeamsLayer>(e, w, h);
    if (e.kind == "rays")
        return std::make_unique<RaysLayer>(e, w, h);
    if (e.kind == "halftone")
        return std::make_unique<HalftoneLayer>(e, w, h);
    return nullptr;
}

}  // namespace

void PaintBackdrop(Texture& texture, const CardDesign& design, const CardLayout& layout) {
    const double w = texture.GetWidth(), h = texture.GetHeight();
    std::vector<std::unique_ptr<Layer>> layers;
    layers.push_back(std::make_unique<BaseLayer>(design, w, h));
    if (design.material.kind != "none")
        layers.push_back(std::make_unique<MaterialLayer>(design, w, h));
    if (design.glow.a > 0)
        layers.push_back(std::make_unique<GlowLayer>(design, layout, w, h));
    for (const CardEffect& effect : design.effects)
        if (auto layer = PixelEffectLayer(effect, w, h))
            layers.push_back(std::move(layer));
    layers.push_back(std::make_unique<SheenLayer>(design, w, h));
    DitheredFill(texture, [&](int y, std::span<Color> row) {
        for (const auto& layer : layers)
            layer->Row(y, row);
    });
}

}  // namespace tollavex::card_paint
