#include "teams/pitch/PitchPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/render/CairoHandles.h"
#include "platform/render/CairoPaint.h"

namespace tollavex {

namespace {

// Laws-of-the-game sizes in metres.
constexpr double PITCH_LENGTH = 105;
constexpr double PITCH_WIDTH = 68;
constexpr double CENTRE_RADIUS = 9.15;
constexpr double PENALTY_AREA_WIDTH = 40.32;
constexpr double PENALTY_AREA_DEPTH = 16.5;
constexpr double GOAL_AREA_WIDTH = 18.32;
constexpr double GOAL_AREA_DEPTH = 5.5;
constexpr double PENALTY_SPOT_DISTANCE = 11;
constexpr double CORNER_RADIUS = 1;
constexpr double GOAL_WIDTH = 7.32;
constexpr double GOAL_DEPTH = 2;
// Thicker than the real 12 cm so that the lines survive the board's small team pictures.
constexpr double LINE_WIDTH = 0.32;
constexpr double SPOT_RADIUS = 0.35;

// Where the pitch sits in the picture: pixel = origin + metres * scale, y down from the top
// goal line, x right from the left touchline.
struct Frame {
    double originX;
    double originY;
    double scale;

    double X(double metres) const { return originX + metres * scale; }
    double Y(double metres) const { return originY + metres * scale; }
};

Frame FrameFor(int width, int height) {
    // Room around the lines for the goals and a strip of grass beyond the touchlines.
    const double scale =
        std::min(width * 0.88 / PITCH_WIDTH, height * 0.92 / (PITCH_LENGTH + 2 * GOAL_DEPTH));
    return {(width - PITCH_WIDTH * scale) / 2, (height - PITCH_LENGTH * scale) / 2, scale};
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void PaintMowing(cairo_t* cr, int width, int height, const Frame& f, const PitchLook& look) {
    SetColor(cr, look.grassDark);
    cairo_paint(cr);
    const double stripe = PITCH_LENGTH / (2.0 * std::max(1, look.stripesPerHalf)) * f.scale;
    // Strips are counted from the top goal line so that both halves match.
    const int first = static_cast<int>(std::floor(-f.originY / stripe)) - 1;
    const int last = static_cast<int>(std::ceil((height - f.originY) / stripe)) + 1;
    switch (look.mowing) {
        case PitchMowing::Bands:
            SetColor(cr, look.grassLight);
            for (int i = first; i <= last; ++i) {
                if (i % 2 != 0)
                    continue;
                cairo_rectangle(cr, 0, f.originY + i * stripe, width, stripe);
            }
            cairo_fill(cr);
            break;
        case PitchMowing::Checker: {
            // Two passes at right angles: four shades, the lightest where both strips are light.
            const double column = PITCH_WIDTH / 8.0 * f.scale;
            const int firstColumn = static_cast<int>(std::floor(-f.originX / column)) - 1;
            const int lastColumn = static_cast<int>(std::ceil((width - f.originX) / column)) + 1;
            for (int i = first; i <= last; ++i) {
                for (int j = firstColumn; j <= lastColumn; ++j) {
                    const bool rowLight = ((i % 2) + 2) % 2 == 0;
                    const bool columnLight = ((j % 2) + 2) % 2 == 0;
                    const float t = (rowLight ? 0.6f : 0.0f) + (columnLight ? 0.4f : 0.0f);
                    if (t == 0)
                        continue;
                    SetColor(cr, Mix(look.grassDark, look.grassLight, t));
                    cairo_rectangle(cr, f.originX + j * column, f.originY + i * stripe, column,
                                    stripe);
                    cairo_fill(cr);
                }
            }
            break;
        }
        case PitchMowing::Diagonal: {
            cairo_save(cr);
            cairo_translate(cr, width / 2.0, height / 2.0);
            cairo_rotate(cr, std::numbers::pi / 4);
            const double reach = std::hypot(width, height);
            const int count = static_cast<int>(std::ceil(reach / stripe));
            SetColor(cr, look.grassLight);
            for (int i = -count; i <= count; i += 2)
                cairo_rectangle(cr, -reach, i * stripe, 2 * reach, stripe);
            cairo_fill(cr);
            cairo_restore(cr);
            break;
        }
        case PitchMowing::Rings: {
            const double cx = f.X(PITCH_WIDTH / 2);
            const double cy = f.Y(PITCH_LENGTH / 2);
            const double reach = std::hypot(width, height);
            SetColor(cr, look.grassLight);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            for (double r = stripe; r < reach; r += 2 * stripe) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
                cairo_new_sub_path(cr);
                cairo_arc(cr, cx, cy, r + stripe, 0, 2 * std::numbers::pi);
            }
            cairo_fill(cr);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
    }
}

uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

float Unit(uint32_t h) {
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth noise in 0..1 with features about `cell` pixels wide.
float ValueNoise(double x, double y, double cell, uint32_t seed) {
    const double gx = x / cell, gy = y / cell;
    const auto ix = static_cast<uint32_t>(static_cast<int64_t>(std::floor(gx)) & 0xFFFF);
    const auto iy = static_cast<uint32_t>(static_cast<int64_t>(std::floor(gy)) & 0xFFFF);
    const auto fx = static_cast<float>(gx - std::floor(gx)),
               fy = static_cast<float>(gy - std::floor(gy));
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Unit(Hash(ix, iy, seed)), b = Unit(Hash(ix + 1, iy, seed));
    const float c = Unit(Hash(ix, iy + 1, seed)), d = Unit(Hash(ix + 1, iy + 1, seed));
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

// How worn the turf is at a point: goalmouths and the centre take the most studs.
float WearAt(double x, double y, const Frame& f) {
    const double cx = f.X(PITCH_WIDTH / 2);
    const double spots[][2] = {
        {cx, f.Y(4)}, {cx, f.Y(PITCH_LENGTH - 4)}, {cx, f.Y(PITCH_LENGTH / 2)}};
    const double radius = 11 * f.scale;
    float wear = 0;
    for (const auto& spot : spots) {
        // Past two radii the patch has faded to nothing.
        if (std::abs(x - spot[0]) > 2 * radius || std::abs(y - spot[1]) * 0.8 > 2 * radius)
            continue;
        const double d = std::hypot(x - spot[0], (y - spot[1]) * 0.8) / radius;
        wear = std::max(wear, static_cast<float>(std::exp(-d * d * 1.6)));
    }
    return wear;
}

// Floodlight towers just outside the corners, as fractions of the picture.
constexpr double TOWERS[][2] = {{-0.06, -0.04}, {1.06, -0.04}, {-0.06, 1.04}, {1.06, 1.04}};

// How strongly the floodlights fall on each point, 0..1. Light is smooth, so it is worked out on
// a coarse grid and interpolated.
class LightMap {
  public:
    static constexpr int CELL = 8;

    LightMap(int width, int height)
        : columns(width / CELL + 2),
          rows(height / CELL + 2),
          values(static_cast<size_t>(columns * rows)) {
        const double reach = std::hypot(width, height) * 0.7;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                double dark = 1;
                for (const auto& tower : TOWERS) {
                    const double t =
                        std::hypot(c * CELL - tower[0] * width, r * CELL - tower[1] * height) /
                        reach;
                    // Bright near the tower, a long soft shoulder, nothing at the reach.
                    const double a = t < 0.35 ? 0.9 - t / 0.35 * 0.45
                                     : t < 1  ? 0.45 * (1 - (t - 0.35) / 0.65)
                                              : 0;
                    dark *= 1 - a;
                }
                values[static_cast<size_t>(r * columns + c)] = static_cast<float>(1 - dark);
            }
        }
    }

    float At(int x, int y) const {
        const int c = x / CELL, r = y / CELL;
        const float fx = static_cast<float>(x % CELL) / CELL,
                    fy = static_cast<float>(y % CELL) / CELL;
        auto v = [this](int cc, int rr) { return values[static_cast<size_t>(rr * columns + cc)]; };
        const float top = v(c, r) + (v(c + 1, r) - v(c, r)) * fx;
        const float bottom = v(c, r + 1) + (v(c + 1, r + 1) - v(c, r + 1)) * fx;
        return top + (bottom - top) * fy;
    }

  private:
    int columns;
    int rows;
    std::vector<float> values;
};

void PaintGrain(cairo_t* cr, int width, int height, const Frame& f, const PitchLook& look) {
    cairo_surface_t* surface = cairo_get_target(cr);
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 ||
        (look.grain <= 0 && look.wear <= 0 && !look.floodlights))
        return;
    cairo_surface_flush(surface);
    uint8_t* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    width = std::min(width, cairo_image_surface_get_width(surface));
    height = std::min(height, cairo_image_surface_get_height(surface));
    // Dry, pale soil showing through.
    const float soil[3] = {0.58f, 0.52f, 0.34f};
    std::optional<LightMap> light;
    if (look.floodlights)
        light.emplace(width, height);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            const uint32_t pixel = row[x];
            float channel[3] = {((pixel >> 16) & 0xFF) / 255.0f, ((pixel >> 8) & 0xFF) / 255.0f,
                                (pixel & 0xFF) / 255.0f};
            float wear = 0;
            if (look.wear > 0) {
                const float patch = WearAt(x, y, f);
                if (patch > 0.01f) {
                    // Big soft patches with a little fine scuffing inside them.
                    const float noise = ValueNoise(x, y, 3.0 * f.scale, look.seed + 7) * 0.8f +
                                        ValueNoise(x, y, 0.6 * f.scale, look.seed + 11) * 0.2f;
                    wear = std::clamp(look.wear * patch * (noise * 1.6f - 0.25f), 0.0f, 0.7f);
                }
            }
            const float jitter = 1 + look.grain * (Unit(Hash(x, y, look.seed)) * 2 - 1);
            // Floodlight as a soft light: dark grass lifts most, nothing burns out to white.
            const float lit = light ? light->At(x, y) : 0.0f;
            for (int c = 0; c < 3; ++c) {
                float v =
                    std::clamp((channel[c] + (soil[c] - channel[c]) * wear) * jitter, 0.0f, 1.0f);
                if (lit > 0)
                    v += lit * (std::sqrt(v) - v);
                channel[c] = std::clamp(v, 0.0f, 1.0f);
            }
            row[x] = (pixel & 0xFF000000u) |
                     (static_cast<uint32_t>(std::lround(channel[0] * 255)) << 16) |
                     (static_cast<uint32_t>(std::lround(channel[1] * 255)) << 8) |
                     static_cast<uint32_t>(std::lround(channel[2] * 255));
        }
    }
    cairo_surface_mark_dirty(surface);
}

void AddMarkings(cairo_t* cr, const Frame& f) {
    constexpr double pi = std::numbers::pi;
    const double s = f.scale;
    cairo_rectangle(cr, f.X(0), f.Y(0), PITCH_WIDTH * s, PITCH_LENGTH * s);
    cairo_move_to(cr, f.X(0), f.Y(PITCH_LENGTH / 2));
    cairo_line_to(cr, f.X(PITCH_WIDTH), f.Y(PITCH_LENGTH / 2));
    cairo_new_sub_path(cr);
    cairo_arc(cr, f.X(PITCH_WIDTH / 2), f.Y(PITCH_LENGTH / 2), CENTRE_RADIUS * s, 0, 2 * pi);

    // The penalty arc is the part of the spot's circle outside the penalty area.
    const double arcHalf = std::asin((PENALTY_AREA_DEPTH - PENALTY_SPOT_DISTANCE) / CENTRE_RADIUS);
    for (int end = 0; end < 2; ++end) {
        const double goalLine = end == 0 ? 0 : PITCH_LENGTH;
        const double inward = end == 0 ? 1 : -1;
        const double boxes[][2] = {{PENALTY_AREA_WIDTH, PENALTY_AREA_DEPTH},
                                   {GOAL_AREA_WIDTH, GOAL_AREA_DEPTH}};
        for (const auto& box : boxes) {
            const double left = (PITCH_WIDTH - box[0]) / 2;
            cairo_move_to(cr, f.X(left), f.Y(goalLine));
            cairo_line_to(cr, f.X(left), f.Y(goalLine + inward * box[1]));
            cairo_line_to(cr, f.X(left + box[0]), f.Y(goalLine + inward * box[1]));
            cairo_line_to(cr, f.X(left + box[0]), f.Y(goalLine));
        }
        const double spotY = f.Y(goalLine + inward * PENALTY_SPOT_DISTANCE);
        cairo_new_sub_path(cr);
        if (end == 0) {
            cairo_arc(cr, f.X(PITCH_WIDTH / 2), spotY, CENTRE_RADIUS * s, arcHalf, pi - arcHalf);
        } else {
            cairo_arc(cr, f.X(PITCH_WIDTH / 2), spotY, CENTRE_RADIUS * s, pi + arcHalf,
                      2 * pi - arcHalf);
        }
        // Corner arcs, a quarter circle inside each corner.
        for (int side = 0; side < 2; ++side) {
            const double cx = f.X(side == 0 ? 0 : PITCH_WIDTH);
            const double cy = f.Y(goalLine);
            const double start =
                end == 0 ? (side == 0 ? 0 : pi / 2) : (side == 0 ? 3 * pi / 2 : pi);
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, CORNER_RADIUS * s, start, start + pi / 2);
        }
    }
}

void AddSpots(cairo_t* cr, const Frame& f) {
    const double r = std::max(2.0, SPOT_RADIUS * f.scale);
    const double cx = f.X(PITCH_WIDTH / 2);
    for (double y :
         {PENALTY_SPOT_DISTANCE, PITCH_LENGTH / 2, PITCH_LENGTH - PENALTY_SPOT_DISTANCE}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, f.Y(y), r, 0, 2 * std::numbers::pi);
    }
}

void PaintGoals(cairo_t* cr, const Frame& f, const PitchLook& look, double lineWidth) {
    const double s = f.scale;
    const double left = f.X((PITCH_WIDTH - GOAL_WIDTH) / 2);
    const double goalWidth = GOAL_WIDTH * s, depth = GOAL_DEPTH * s;
    for (int end = 0; end < 2; ++end) {
        const double top = end == 0 ? f.Y(0) - depth : f.Y(PITCH_LENGTH);
        // Net: a shaded box with a fine mesh.
        cairo_save(cr);
        cairo_rectangle(cr, left, top, goalWidth, depth);
        cairo_clip(cr);
        SetColor(cr, Color{0, 0, 0, 0.18f});
        cairo_paint(cr);
        const double mesh = std::max(3.0, 0.25 * s);
        cairo_set_line_width(cr, std::max(1.0, lineWidth * 0.25));
        SetColor(cr, look.lineColor.WithAlpha(look.lineColor.a * 0.45f));
        for (double d = -depth; d < goalWidth + depth; d += mesh) {
            cairo_move_to(cr, left + d, top);
            cairo_line_to(cr, left + d + depth, top + depth);
            cairo_move_to(cr, left + d + depth, top);
            cairo_line_to(cr, left + d, top + depth);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        // Posts and the back frame.
        const double line = end == 0 ? top + depth : top;
        const double back = end == 0 ? top : top + depth;
        cairo_move_to(cr, left, line);
        cairo_line_to(cr, left, back);
        cairo_line_to(cr, left + goalWidth, back);
        cairo_line_to(cr, left + goalWidth, line);
        cairo_set_line_width(cr, lineWidth * 1.1);
        SetColor(cr, look.lineColor);
        cairo_stroke(cr);
    }
}

void PaintLines(cairo_t* cr, const Frame& f, const PitchLook& look) {
    const double lineWidth = std::max(2.0, LINE_WIDTH * f.scale);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    if (look.floodlights) {
        // A soft halo where the lights catch the fresh paint.
        for (double spread : {6.0, 4.5, 3.2, 2.0}) {
            AddMarkings(cr, f);
            cairo_set_line_width(cr, lineWidth * spread);
            SetColor(cr, look.lineColor.WithAlpha(0.04f));
            cairo_stroke(cr);
        }
    }
    AddMarkings(cr, f);
    cairo_set_line_width(cr, lineWidth);
    SetColor(cr, look.lineColor);
    cairo_stroke(cr);
    AddSpots(cr, f);
    cairo_fill(cr);
    PaintGoals(cr, f, look, lineWidth);
}

void PaintVignette(cairo_t* cr, int width, int height, float strength) {
    if (strength <= 0)
        return;
    const double cx = width / 2.0, cy = height / 2.0;
    CairoPatternPtr shade(cairo_pattern_create_radial(cx, cy, std::min(width, height) * 0.35, cx,
                                                      cy, std::hypot(cx, cy)));
    cairo_pattern_add_color_stop_rgba(shade.get(), 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(shade.get(), 1, 0, 0, 0, strength);
    cairo_set_source(cr, shade.get());
    cairo_paint(cr);
}

void PaintFloodlights(cairo_t* cr, int width, int height) {
    // The lamps themselves, a small hot spot at each corner; their light on the grass is part of
    // the pixel pass.
    cairo_set_operator(cr, CAIRO_OPERATOR_SCREEN);
    for (const auto& tower : TOWERS) {
        const double x = tower[0] * width, y = tower[1] * height;
        const double radius = std::min(width, height) * 0.22;
        CairoPatternPtr lamp(cairo_pattern_create_radial(x, y, 0, x, y, radius));
        cairo_pattern_add_color_stop_rgba(lamp.get(), 0, 1.0, 0.98, 0.9, 0.5);
        cairo_pattern_add_color_stop_rgba(lamp.get(), 1, 1.0, 0.98, 0.9, 0);
        cairo_set_source(cr, lamp.get());
        cairo_arc(cr, x, y, radius, 0, 2 * std::numbers::pi);
        cairo_fill(cr);
    }
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

}  // namespace

void PitchPainter::Paint(cairo_t* cr, int width, int height, const PitchLook& look) {
    if (width <= 0 || height <= 0)
        return;
    const Frame frame = FrameFor(width, height);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    PaintMowing(cr, width, height, frame, look);
    PaintGrain(cr, width, height, frame, look);
    PaintLines(cr, frame, look);
    PaintVignette(cr, width, height, look.vignette);
    if (look.floodlights)
        PaintFloodlights(cr, width, height);
    cairo_restore(cr);
}

}  // namespace tollavex
