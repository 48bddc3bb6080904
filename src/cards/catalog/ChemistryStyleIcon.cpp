#include "cards/catalog/ChemistryStyleIcon.h"

#include <cairo.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/render/CairoHandles.h"
#include "platform/render/CairoPaint.h"
#include "platform/render/Texture.h"

namespace tollavex {

namespace {

constexpr double PI = std::numbers::pi;

// Glyphs are drawn in a box from -1 to 1 on both axes, y down, as one opaque shape; holes are
// cleared out of it. The caller turns the shape into the shadow and the white glyph.
using GlyphDrawer = void (*)(cairo_t* cr);

void Hole(cairo_t* cr) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

void HoleStroke(cairo_t* cr, double width) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Circle(cairo_t* cr, double x, double y, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, radius, 0, 2 * PI);
    cairo_close_path(cr);
}

// A star of `points` tips, the first straight up.
void StarPath(cairo_t* cr, int points, double outer, double inner) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        const double radius = i % 2 == 0 ? outer : inner;
        const double angle = -PI / 2 + i * PI / points;
        cairo_line_to(cr, radius * std::cos(angle), radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

// A filled arrow head with its tip at (tipX, tipY), pointing away from (fromX, fromY).
void ArrowHead(cairo_t* cr, double fromX, double fromY, double tipX, double tipY, double length,
               double halfWidth) {
    const double dx = tipX - fromX, dy = tipY - fromY;
    const double norm = std::hypot(dx, dy);
    const double ux = dx / norm, uy = dy / norm;
    const double baseX = tipX - ux * length, baseY = tipY - uy * length;
    cairo_move_to(cr, tipX, tipY);
    cairo_line_to(cr, baseX - uy * halfWidth, baseY + ux * halfWidth);
    cairo_line_to(cr, baseX + uy * halfWidth, baseY - ux * halfWidth);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void RoundStroke(cairo_t* cr, double width) {
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void DrawStar(cairo_t* cr) {
    StarPath(cr, 5, 1.0, 0.42);
    cairo_fill(cr);
}

void DrawTarget(cairo_t* cr) {
    Circle(cr, 0, 0, 0.8);
    RoundStroke(cr, 0.16);
    Circle(cr, 0, 0, 0.45);
    RoundStroke(cr, 0.16);
    Circle(cr, 0, 0, 0.16);
    cairo_fill(cr);
    for (int i = 0; i < 4; ++i) {
        const double angle = i * PI / 2;
        cairo_move_to(cr, 0.62 * std::cos(angle), 0.62 * std::sin(angle));
        cairo_line_to(cr, 1.05 * std::cos(angle), 1.05 * std::sin(angle));
    }
    RoundStroke(cr, 0.14);
}

void PentagonPath(cairo_t* cr, double x, double y, double radius, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 5; ++i) {
        const double angle = rotation + i * 2 * PI / 5;
        cairo_line_to(cr, x + radius * std::cos(angle), y + radius * std::sin(angle));
    }
    cairo_close_path(cr);
}

// A ball with speed lines behind it.
void DrawComet(cairo_t* cr) {
    const double ballX = 0.36, ballY = -0.02, ballRadius = 0.6;
    Circle(cr, ballX, ballY, ballRadius);
    cairo_fill(cr);
    // The panels: one in the middle, five cut by the ball's edge, joined by seams.
    cairo_save(cr);
    Circle(cr, ballX, ballY, ballRadius);
    cairo_clip(cr);
    PentagonPath(cr, ballX, ballY, 0.2, -PI / 2);
    for (int i = 0; i < 5; ++i) {
        const double angle = PI / 2 + i * 2 * PI / 5;
        PentagonPath(cr, ballX + 0.66 * std::cos(angle), ballY + 0.66 * std::sin(angle), 0.2,
                     angle);
    }
    Hole(cr);
    for (int i = 0; i < 5; ++i) {
        const double angle = -PI / 2 + i * 2 * PI / 5;
        cairo_move_to(cr, ballX + 0.2 * std::cos(angle), ballY + 0.2 * std::sin(angle));
        cairo_line_to(cr, ballX + 0.5 * std::cos(angle), ballY + 0.5 * std::sin(angle));
    }
    HoleStroke(cr, 0.06);
    cairo_restore(cr);
    const std::array<std::array<double, 2>, 3> lines = {
        {{-1.0, -0.4}, {-0.78, -0.02}, {-1.0, 0.36}}};
    for (const auto& [startX, y] : lines) {
        cairo_move_to(cr, startX, y);
        cairo_line_to(cr, -0.42, y);
    }
    RoundStroke(cr, 0.15);
}

// Two passes, one each way.
void DrawArrows(cairo_t* cr) {
    cairo_move_to(cr, -0.9, -0.4);
    cairo_line_to(cr, 0.45, -0.4);
    cairo_move_to(cr, 0.9, 0.4);
    cairo_line_to(cr, -0.45, 0.4);
    RoundStroke(cr, 0.2);
    ArrowHead(cr, 0.0, -0.4, 1.0, -0.4, 0.55, 0.34);
    ArrowHead(cr, 0.0, 0.4, -1.0, 0.4, 0.55, 0.34);
}

void DrawEye(cairo_t* cr) {
    cairo_move_to(cr, -1.0, 0.0);
    cairo_curve_to(cr, -0.5, -0.78, 0.5, -0.78, 1.0, 0.0);
    cairo_curve_to(cr, 0.5, 0.78, -0.5, 0.78, -1.0, 0.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    Circle(cr, 0, 0, 0.42);
    Hole(cr);
    Circle(cr, 0, 0, 0.29);
    cairo_fill(cr);
    Circle(cr, 0.1, -0.1, 0.09);
    Hole(cr);
}

void DrawBolt(cairo_t* cr) {
    cairo_move_to(cr, 0.28, -1.0);
    cairo_line_to(cr, -0.62, 0.16);
    cairo_line_to(cr, -0.04, 0.16);
    cairo_line_to(cr, -0.3, 1.0);
    cairo_line_to(cr, 0.62, -0.22);
    cairo_line_to(cr, 0.04, -0.22);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// A run past defenders that ends in an arrow.
void DrawZigzag(cairo_t* cr) {
    cairo_move_to(cr, -0.9, 0.75);
    cairo_line_to(cr, -0.45, -0.05);
    cairo_line_to(cr, -0.05, 0.5);
    cairo_line_to(cr, 0.45, -0.3);
    RoundStroke(cr, 0.2);
    ArrowHead(cr, 0.45, -0.3, 0.77, -0.81, 0.55, 0.36);
}

void ShieldPath(cairo_t* cr, double scale) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -1.0 * scale);
    cairo_line_to(cr, 0.85 * scale, -0.68 * scale);
    cairo_line_to(cr, 0.85 * scale, -0.05 * scale);
    cairo_curve_to(cr, 0.85 * scale, 0.5 * scale, 0.42 * scale, 0.82 * scale, 0, 1.0 * scale);
    cairo_curve_to(cr, -0.42 * scale, 0.82 * scale, -0.85 * scale, 0.5 * scale, -0.85 * scale,
                   -0.05 * scale);
    cairo_line_to(cr, -0.85 * scale, -0.68 * scale);
    cairo_close_path(cr);
}

void DrawShield(cairo_t* cr) {
    ShieldPath(cr, 1.0);
    cairo_fill(cr);
    ShieldPath(cr, 0.7);
    HoleStroke(cr, 0.1);
}

void DrawDumbbell(cairo_t* cr) {
    RoundedRect(cr, -0.8, -0.09, 1.6, 0.18, 0.05);
    for (const double side : {-1.0, 1.0}) {
        RoundedRect(cr, side * 0.55 - 0.12, -0.56, 0.24, 1.12, 0.08);
        RoundedRect(cr, side * 0.86 - 0.1, -0.36, 0.2, 0.72, 0.07);
    }
    cairo_fill(cr);
}

// A heart with a pulse line through it.
void DrawHeart(cairo_t* cr) {
    cairo_move_to(cr, 0, 0.92);
    cairo_curve_to(cr, -1.12, 0.12, -1.02, -0.86, -0.5, -0.86);
    cairo_curve_to(cr, -0.2, -0.86, -0.05, -0.66, 0, -0.46);
    cairo_curve_to(cr, 0.05, -0.66, 0.2, -0.86, 0.5, -0.86);
    cairo_curve_to(cr, 1.02, -0.86, 1.12, 0.12, 0, 0.92);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, -0.82, -0.05);
    cairo_line_to(cr, -0.36, -0.05);
    cairo_line_to(cr, -0.2, -0.42);
    cairo_line_to(cr, 0.0, 0.3);
    cairo_line_to(cr, 0.16, -0.16);
    cairo_line_to(cr, 0.3, -0.05);
    cairo_line_to(cr, 0.82, -0.05);
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    HoleStroke(cr, 0.11);
    cairo_restore(cr);
}

// An open goalkeeper glove: four fingers, thumb, palm and cuff.
void DrawGloves(cairo_t* cr) {
    const std::array<std::array<double, 2>, 4> fingers = {
        {{-0.55, -0.78}, {-0.27, -0.94}, {0.01, -0.88}, {0.29, -0.68}}};
    for (const auto& [x, top] : fingers)
        RoundedRect(cr, x, top, 0.24, 0.9 - top, 0.12);
    RoundedRect(cr, -0.55, -0.2, 1.08, 0.9, 0.24);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, -0.42, 0.3);
    cairo_rotate(cr, -0.7);
    RoundedRect(cr, -0.13, -0.68, 0.26, 0.8, 0.13);
    cairo_fill(cr);
    cairo_restore(cr);
    RoundedRect(cr, -0.6, 0.74, 1.18, 0.26, 0.06);
    cairo_fill(cr);
    cairo_move_to(cr, -0.7, 0.72);
    cairo_line_to(cr, 0.7, 0.72);
    HoleStroke(cr, 0.07);
}

void DrawBurst(cairo_t* cr) {
    StarPath(cr, 8, 1.0, 0.55);
    cairo_fill(cr);
    Circle(cr, 0, 0, 0.24);
    Hole(cr);
}

void DrawCrown(cairo_t* cr) {
    cairo_move_to(cr, -0.9, 0.52);
    cairo_line_to(cr, -0.9, -0.45);
    cairo_line_to(cr, -0.45, 0.02);
    cairo_line_to(cr, 0.0, -0.72);
    cairo_line_to(cr, 0.45, 0.02);
    cairo_line_to(cr, 0.9, -0.45);
    cairo_line_to(cr, 0.9, 0.52);
    cairo_close_path(cr);
    RoundedRect(cr, -0.9, 0.64, 1.8, 0.28, 0.06);
    Circle(cr, -0.9, -0.56, 0.13);
    Circle(cr, 0.0, -0.84, 0.13);
    Circle(cr, 0.9, -0.56, 0.13);
    cairo_fill(cr);
}

void DrawChevrons(cairo_t* cr) {
    for (const double y : {-0.5, 0.05, 0.6}) {
        cairo_move_to(cr, -0.75, y + 0.3);
        cairo_line_to(cr, 0.0, y - 0.3);
        cairo_line_to(cr, 0.75, y + 0.3);
    }
    RoundStroke(cr, 0.22);
}

struct Glyph {
    std::string_view name;
    GlyphDrawer draw;
};

constexpr std::array<Glyph, 14> GLYPHS = {{
    {"star", DrawStar},
    {"target", DrawTarget},
    {"comet", DrawComet},
    {"arrows", DrawArrows},
    {"eye", DrawEye},
    {"bolt", DrawBolt},
    {"zigzag", DrawZigzag},
    {"shield", DrawShield},
    {"dumbbell", DrawDumbbell},
    {"heart", DrawHeart},
    {"gloves", DrawGloves},
    {"burst", DrawBurst},
    {"crown", DrawCrown},
    {"chevrons", DrawChevrons},
}};

constexpr std::array<std::string_view, GLYPHS.size()> GLYPH_NAMES = [] {
    std::array<std::string_view, GLYPHS.size()> names{};
    for (size_t i = 0; i < GLYPHS.size(); ++i)
        names[i] = GLYPHS[i].name;
    return names;
}();

GlyphDrawer FindGlyph(std::string_view name) {
    for (const Glyph& glyph : GLYPHS)
        if (glyph.name == name)
            return glyph.draw;
    return nullptr;
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

void SetSource(cairo_t* cr, Color color, double alpha = 1.0) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, alpha);
}

// A hexagon with a point at the top, its corners rounded by `rounding` of the side.
void RoundedHexagon(cairo_t* cr, double cx, double cy, double radius, double rounding) {
    std::array<std::array<double, 2>, 6> corners{};
    for (int i = 0; i < 6; ++i) {
        const double angle = -PI / 2 + i * PI / 3;
        corners[i] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    }
    cairo_new_sub_path(cr);
    for (int i = 0; i < 6; ++i) {
        const auto& previous = corners[(i + 5) % 6];
        const auto& corner = corners[i];
        const auto& next = corners[(i + 1) % 6];
        const double inX = corner[0] + (previous[0] - corner[0]) * rounding;
        const double inY = corner[1] + (previous[1] - corner[1]) * rounding;
        const double outX = corner[0] + (next[0] - corner[0]) * rounding;
        const double outY = corner[1] + (next[1] - corner[1]) * rounding;
        cairo_line_to(cr, inX, inY);
        cairo_curve_to(cr, corner[0], corner[1], corner[0], corner[1], outX, outY);
    }
    cairo_close_path(cr);
}

void DrawBadge(cairo_t* cr, double size, Color color) {
    const double centre = size / 2;
    const Color rim = Mix(color, Color::FromBytes(14, 17, 26), 0.78f);

    RoundedHexagon(cr, centre, centre, size * 0.47, 0.16);
    SetSource(cr, rim);
    cairo_fill(cr);

    const double innerRadius = size * 0.405;
    RoundedHexagon(cr, centre, centre, innerRadius, 0.14);
    CairoPatternPtr fill(
        cairo_pattern_create_linear(0, centre - innerRadius, 0, centre + innerRadius));
    const Color light = Mix(color, Color::White(), 0.3f);
    const Color dark = Mix(color, Color::Black(), 0.35f);
    cairo_pattern_add_color_stop_rgb(fill.get(), 0.0, light.r, light.g, light.b);
    cairo_pattern_add_color_stop_rgb(fill.get(), 0.55, color.r, color.g, color.b);
    cairo_pattern_add_color_stop_rgb(fill.get(), 1.0, dark.r, dark.g, dark.b);
    cairo_set_source(cr, fill.get());
    cairo_fill_preserve(cr);

    // A soft gloss over the upper half, kept inside the face.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, centre, centre - innerRadius * 0.55);
    cairo_scale(cr, innerRadius * 1.1, innerRadius * 0.62);
    Circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.13);
    cairo_fill(cr);
    cairo_restore(cr);

    RoundedHexagon(cr, centre, centre, innerRadius, 0.14);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, size * 0.012);
    cairo_stroke(cr);
}

void DrawGlyph(cairo_t* cr, double size, GlyphDrawer draw) {
    const double centre = size / 2;
    // The glyph and its shadow stay inside the badge's face: a smaller group is quicker.
    const double reach = size * 0.3;
    cairo_save(cr);
    cairo_rectangle(cr, centre - reach, centre - reach, 2 * reach, 2 * reach);
    cairo_clip(cr);
    cairo_push_group(cr);
    cairo_translate(cr, centre, centre);
    cairo_scale(cr, size * 0.23, size * 0.23);
    cairo_set_source_rgb(cr, 1, 1, 1);
    draw(cr);
    CairoPatternPtr shape(cairo_pop_group(cr));

    cairo_save(cr);
    cairo_translate(cr, 0, size * 0.014);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.32);
    cairo_mask(cr, shape.get());
    cairo_restore(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_mask(cr, shape.get());
    cairo_restore(cr);
}

}  // namespace

std::span<const std::string_view> ChemistryStyleIcon::GlyphNames() {
    return GLYPH_NAMES;
}

bool ChemistryStyleIcon::IsKnownGlyph(std::string_view glyph) {
    return FindGlyph(glyph) != nullptr;
}

std::shared_ptr<Texture> ChemistryStyleIcon::Draw(std::string_view glyph, Color badgeColor,
                                                  int size) {
    std::shared_ptr<Texture> texture = Texture::Create(size, size, std::string(glyph));
    if (!texture)
        return nullptr;
    {
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        cairo_t* cr = context.get();
        DrawBadge(cr, size, badgeColor);
        if (GlyphDrawer draw = FindGlyph(glyph))
            DrawGlyph(cr, size, draw);
    }
    texture->MarkDirty();
    return texture;
}

}  // namespace tollavex
