#include "cards/designs/CardEffectPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cards/designs/CardFacePainter.h"
#include "cards/designs/CardPaintTools.h"
#include "platform/render/CairoHandles.h"

namespace tollavex::card_paint {

namespace {

void StrokeLines(cairo_t* cr, const CardPattern& p) {
    SetColor(cr, p.color, p.alpha);
    cairo_set_line_width(cr, p.lineWidth);
    cairo_stroke(cr);
}

// Light streaks and spikes fade in over a third of their length.
constexpr double STREAK_FADE = 0.35;

// ---- Shape effects behind the photo --------------------------------------------------------

void Starfield(cairo_t* cr, const CardEffect& e, double w, double h) {
    SeededRandom random(e.seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < e.count; ++i) {
        const double x = random.Next() * w, y = random.Next() * h;
        const double k = random.Next();
        const double r = std::max(0.7, e.size * 0.5 * k * k * k);
        const Color c = Mix(e.color, e.color2, static_cast<float>(random.Next()));
        const double a = e.alpha * (0.45 + 0.55 * random.Next());
        if (r > e.size * 0.18) {
            CairoPatternPtr halo(cairo_pattern_create_radial(x, y, 0, x, y, r * 5));
            AddStop(halo.get(), 0, c, a * 0.45);
            AddStop(halo.get(), 1, c, 0);
            cairo_set_source(cr, halo.get());
            cairo_arc(cr, x, y, r * 5, 0, 2 * PI);
            cairo_fill(cr);
            // Four thin spikes, as a bright star shows through a lens.
            for (int s = 0; s < 4; ++s) {
                const double a0 = s * PI / 2 + 0.3;
                FadingLine(cr, c, a, x - std::cos(a0) * r * 7, y - std::sin(a0) * r * 7,
                           x + std::cos(a0) * r * 7, y + std::sin(a0) * r * 7,
                           std::max(1.0, r * 0.35), STREAK_FADE);
            }
        }
        SetColor(cr, c, a);
        cairo_arc(cr, x, y, r, 0, 2 * PI);
        cairo_fill(cr);
    }
}

void Shards(cairo_t* cr, const CardEffect& e, double w, double h) {
    SeededRandom random(e.seed);
    const int cols = std::max(2, static_cast<int>(std::round(std::sqrt(e.count * w / h))));
    const int rows = std::max(2, e.count / cols);
    const double cw = w / cols, ch = h / rows;
    std::vector<double> px((cols + 1) * (rows + 1)), py(px.size());
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i) {
            const bool edge = i == 0 || j == 0 || i == cols || j == rows;
            const size_t k = static_cast<size_t>(j * (cols + 1) + i);
            px[k] = i * cw + (edge ? 0 : random.Between(-0.42, 0.42) * cw);
            py[k] = j * ch + (edge ? 0 : random.Between(-0.42, 0.42) * ch);
        }
    const auto at = [&](int i, int j) { return static_cast<size_t>(j * (cols + 1) + i); };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            const size_t quad[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
            const bool flip = random.Next() < 0.5;
            const size_t tris[2][3] = {{quad[0], quad[1], quad[flip ? 2 : 3]},
                                       {quad[flip ? 0 : 1], quad[2], quad[3]}};
            for (const auto& tri : tris) {
                const double cx = (px[tri[0]] + px[tri[1]] + px[tri[2]]) / 3;
                const double cy = (py[tri[0]] + py[tri[1]] + py[tri[2]]) / 3;
                const Color hue = Mix(
                    Hue(cx / w * 0.35 + cy / h * 0.5 + random.Next() * 0.18, 0.45), e.color, 0.35f);
                // Each facet catches the light on one side.
                CairoPatternPtr facet(
                    cairo_pattern_create_linear(px[tri[0]], py[tri[0]], px[tri[2]], py[tri[2]]));
                const double a = e.alpha * random.Between(0.35, 1.0);
                AddStop(facet.get(), 0, Mix(hue, Color::White(), 0.5f), a);
                AddStop(facet.get(), 1, hue, a * 0.4);
                cairo_move_to(cr, px[tri[0]], py[tri[0]]);
                cairo_line_to(cr, px[tri[1]], py[tri[1]]);
                cairo_line_to(cr, px[tri[2]], py[tri[2]]);
                cairo_close_path(cr);
                cairo_set_source(cr, facet.get());
                cairo_fill_preserve(cr);
                cairo_set_source_rgba(cr, 1, 1, 1, e.alpha * 0.55);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
}

void Lattice(cairo_t* cr, const CardEffect& e, double w, double h) {
    const double s = std::max(6.0, static_cast<double>(e.size)) * 0.866;
    const double reach = w + h;
    for (const double degrees : {0.0, 60.0, 120.0}) {
        const double a = degrees * PI / 180, dx = std::cos(a), dy = std::sin(a);
        for (double o = -reach; o < reach; o += s) {
            const double cx = w / 2 - dy * o, cy = h / 2 + dx * o;
            cairo_move_to(cr, cx - dx * reach, cy - dy * reach);
            cairo_line_to(cr, cx + dx * reach, cy + dy * reach);
        }
    }
    // Strong at the top and the bottom, quiet where the player stands.
    CairoPatternPtr fade(cairo_pattern_create_linear(0, 0, 0, h));
    AddStop(fade.get(), 0, e.color, e.alpha);
    AddStop(fade.get(), 0.45, e.color, e.alpha * 0.25);
    AddStop(fade.get(), 1, e.color, e.alpha);
    cairo_set_source(cr, fade.get());
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Guilloche(cairo_t* cr, const CardEffect& e, double w, double h) {
    const double cx = e.u * w, cy = e.v * h;
    for (const double ring : {0.44, 0.72}) {
        const double r0 = ring * w;
        for (int k = 0; k < e.count; ++k) {
            const double phase = 2 * PI * k / std::max(1, e.count);
            constexpr int steps = 900;  // a few pixels a step, smooth at any of the rings
            for (int i = 0; i <= steps; ++i) {
                const double t = 2 * PI * i / steps;
                const double r = r0 * (0.8 + 0.13 * std::sin(9 * t + phase) +
                                       0.07 * std::sin(23 * t - 2 * phase));
                const double x = cx + r * std::cos(t), y = cy + r * std::sin(t);
                i == 0 ? cairo_move_to(cr, x, y) : cairo_line_to(cr, x, y);
            }
            cairo_close_path(cr);
        }
    }
    SetColor(cr, e.color, e.alpha);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

void Brush(cairo_t* cr, const CardEffect& e, double w, double h) {
    SeededRandom random(e.seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < e.count; ++i) {
        const double a = (e.angle + random.Between(-18, 18)) * PI / 180;
        const double dx = std::cos(a), dy = std::sin(a);
        const double length = random.Between(0.45, 1.0) * w;
        const double x0 = random.Between(-0.2, 1.0) * w, y0 = random.Between(0, 1) * h;
        const double x1 = x0 + dx * length, y1 = y0 + dy * length;
        const double bend = random.Between(-0.12, 0.12) * length;
        const double width = e.size * random.Between(0.6, 1.2);
        const Color c = Mix(e.color, e.color2, static_cast<float>(random.Next()));
        // A stroke is many bristles, each carrying its own amount of paint.
        const int bristles = std::clamp(static_cast<int>(width / 2.5), 6, 28);
        for (int b = 0; b < bristles; ++b) {
            const double off = (b / (bristles - 1.0) - 0.5) * width;
            const double ox = -dy * off, oy = dx * off;
            const double paint = e.alpha * random.Between(0.15, 1.0);
            const double start = random.Between(0, 0.2), end = random.Between(0.7, 1.0);
            CairoPatternPtr fade(cairo_pattern_create_linear(x0, y0, x1, y1));
            AddStop(fade.get(), start, c, 0);
            AddStop(fade.get(), start + 0.08, c, paint);
            AddStop(fade.get(), end - 0.15, c, paint * 0.8);
            AddStop(fade.get(), end, c, 0);
            cairo_set_source(cr, fade.get());
            cairo_set_line_width(cr, random.Between(1.0, 3.2));
            cairo_move_to(cr, x0 + ox, y0 + oy);
            cairo_curve_to(cr, x0 + dx * length * 0.33 + ox - dy * bend,
                           y0 + dy * length * 0.33 + oy + dx * bend,
                           x0 + dx * length * 0.66 + ox - dy * bend,
                           y0 + dy * length * 0.66 + oy + dx * bend, x1 + ox, y1 + oy);
            cairo_stroke(cr);
        }
    }
}

void Grid(cairo_t* cr, const CardEffect& e, double w, double h) {
    const double horizon = e.v * h, vx = w / 2;
    const int lines = std::max(2, e.count);
    for (int i = -lines; i <= lines; ++i) {
        cairo_move_to(cr, vx, horizon);
        cairo_line_to(cr, vx + i * (w * 1.6 / lines), h);
    }
    for (int k = 1; k <= lines; ++k) {
        const double t = static_cast<double>(k) / lines;
        const double y = horizon + (h - horizon) * t * t;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    CairoPatternPtr fade(cairo_pattern_create_linear(0, horizon, 0, h));
    AddStop(fade.get(), 0, e.color, 0);
    AddStop(fade.get(), 0.5, e.color, e.alpha * 0.7);
    AddStop(fade.get(), 1, e.color, e.alpha);
    cairo_set_source(cr, fade.get());
    cairo_set_line_width(cr, e.size);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, std::max(1.0, e.size * 0.3));
    CairoPatternPtr core(cairo_pattern_create_linear(0, horizon, 0, h));
    AddStop(core.get(), 0, Color::White(), 0);
    AddStop(core.get(), 1, Mix(e.color, Color::White(), 0.6f), e.alpha);
    cairo_set_source(cr, core.get());
    cairo_stroke(cr);
}

void Streaks(cairo_t* cr, const CardEffect& e, double w, double h) {
    SeededRandom random(e.seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double a = e.angle * PI / 180, dx = std::cos(a), dy = std::sin(a);
    for (int i = 0; i < e.count; ++i) {
        const double x = random.Between(-0.1, 1.1) * w, y = random.Between(-0.1, 1.1) * h;
        const double half = random.Between(0.12, 0.4) * h;
        FadingLine(cr, e.color, e.alpha * random.Between(0.3, 1.0), x - dx * half, y - dy * half,
                   x + dx * half, y + dy * half, random.Between(1.0, e.size), STREAK_FADE);
    }
}

// ---- Effects in front of the photo ---------------------------------------------------------

void GlowLines(cairo_t* cr, const CardDesign& d, const CardEffect& e, double w, double h) {
    const double inset = d.rimWidth + 12;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Wide and faint to thin and bright: a tube of light.
    const struct {
        double width, alpha;
        float white;
    } passes[] = {{5, 0.07, 0}, {3, 0.14, 0}, {1.6, 0.32, 0.1f}, {0.55, 0.95, 0.65f}};
    for (const auto& pass : passes) {
        CardFacePainter::TraceOutline(cr, d.shape, w, h, inset);
        cairo_set_line_width(cr, e.size * pass.width);
        SetColor(cr, Mix(e.color, Color::White(), pass.white), e.alpha * pass.alpha);
        cairo_stroke(cr);
    }
}

void Flare(cairo_t* cr, const CardEffect& e, double w, double h) {
    const double x = e.u * w, y = e.v * h, r = e.size;
    CairoPatternPtr glow(cairo_pattern_create_radial(x, y, 0, x, y, r * 3));
    AddStop(glow.get(), 0, Color::White(), e.alpha);
    AddStop(glow.get(), 0.15, e.color, e.alpha * 0.6);
    AddStop(glow.get(), 1, e.color, 0);
    cairo_set_source(cr, glow.get());
    cairo_arc(cr, x, y, r * 3, 0, 2 * PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int s = 0; s < 4; ++s) {
        const double a = s * PI / 4;
        const double reach = r * (s % 2 == 0 ? 9 : 4);
        FadingLine(cr, Mix(e.color, Color::White(), 0.5f), e.alpha, x - std::cos(a) * reach,
                   y - std::sin(a) * reach, x + std::cos(a) * reach, y + std::sin(a) * reach,
                   s % 2 == 0 ? 2.2 : 1.4, STREAK_FADE);
    }
}

}  // namespace

void PaintPattern(cairo_t* cr, const CardDesign& d, const CardLayout& layout, double w, double h) {
    const CardPattern& p = d.pattern;
    const double s = p.spacing;
    if (p.kind == "diagonal" || p.kind == "cross") {
        for (double x = -h; x < w + h; x += s) {
            cairo_move_to(cr, x, 0);
            cairo_line_to(cr, x + h, h);
            if (p.kind == "cross") {
                cairo_move_to(cr, x, h);
                cairo_line_to(cr, x + h, 0);
            }
        }
        StrokeLines(cr, p);
    } else if (p.kind == "dots") {
        int row = 0;
        for (double y = s / 2; y < h; y += s * 0.866, ++row)
            for (double x = (row % 2) * s / 2; x < w + s; x += s) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, p.lineWidth, 0, 2 * PI);
            }
        SetColor(cr, p.color, p.alpha);
        cairo_fill(cr);
    } else if (p.kind == "hex") {
        const double r = s / 2;
        const double dx = r * 1.732, dy = r * 1.5;
        int row = 0;
        for (double y = 0; y < h + s; y += dy, ++row)
            for (double x = (row % 2) * dx / 2; x < w + s; x += dx) {
                for (int k = 0; k <= 6; ++k) {
                    const double a = (60.0 * k - 30) * PI / 180;
                    const double px = x + r * std::cos(a), py = y + r * std::sin(a);
                    k == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
                }
            }
        StrokeLines(cr, p);
    } else if (p.kind == "rays") {
        const PixelBox photo = ToPixels(layout.photo, w, h);
        const double cx = photo.x + photo.w / 2, cy = photo.y + photo.h * 0.4;
        const int count = std::max(12, static_cast<int>(360 / std::max(1.0, s / 4)));
        const double reach = std::hypot(w, h);
        for (int i = 0; i < count; i += 2) {
            const double a0 = 2 * PI * i / count, a1 = 2 * PI * (i + 1) / count;
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + reach * std::cos(a0), cy + reach * std::sin(a0));
            cairo_line_to(cr, cx + reach * std::cos(a1), cy + reach * std::sin(a1));
            cairo_close_path(cr);
        }
        SetColor(cr, p.color, p.alpha);
        cairo_fill(cr);
    } else if (p.kind == "waves") {
        for (double y = -s; y < h + s; y += s) {
            cairo_move_to(cr, 0, y);
            for (double x = 0; x <= w; x += 6)
                cairo_line_to(cr, x, y + std::sin(x / (s * 1.6) * PI) * s * 0.35);
        }
        StrokeLines(cr, p);
    } else if (p.kind == "chevron") {
        for (double y = -w; y < h + s; y += s) {
            cairo_move_to(cr, 0, y);
            cairo_line_to(cr, w / 2, y + w * 0.35);
            cairo_line_to(cr, w, y);
        }
        StrokeLines(cr, p);
    } else if (p.kind == "carbon") {
        const double c = s / 2;
        int row = 0;
        for (double y = 0; y < h; y += c, ++row)
            for (double x = (row % 2) * c; x < w; x += 2 * c)
                cairo_rectangle(cr, x, y, c, c);
        SetColor(cr, p.color, p.alpha);
        cairo_fill(cr);
    }
}

void PaintShapeEffects(cairo_t* cr, const CardDesign& design, double w, double h) {
    for (const CardEffect& e : design.effects) {
        cairo_save(cr);
        if (e.kind == "starfield")
            Starfield(cr, e, w, h);
        else if (e.kind == "shards")
            Shards(cr, e, w, h);
        else if (e.kind == "lattice")
            Lattice(cr, e, w, h);
        else if (e.kind == "guilloche")
            Guilloche(cr, e, w, h);
        else if (e.kind == "brush")
            Brush(cr, e, w, h);
        else if (e.kind == "grid")
            Grid(cr, e, w, h);
        else if (e.kind == "streaks")
            Streaks(cr, e, w, h);
        cairo_restore(cr);
    }
}

void PaintFrontEffects(cairo_t* cr, const CardDesign& design, double w, double h) {
    for (const CardEffect& e : design.effects) {
        cairo_save(cr);
        if (e.kind == "glowLines")
            GlowLines(cr, design, e, w, h);
        else if (e.kind == "flare")
            Flare(cr, e, w, h);
        cairo_restore(cr);
    }
}

}  // namespace tollavex::card_paint
