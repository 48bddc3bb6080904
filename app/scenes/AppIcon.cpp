#include "scenes/AppIcon.h"

#include <cmath>
#include <numbers>

#include "platform/render/CairoHandles.h"
#include "platform/render/CairoPaint.h"
#include "platform/render/Texture.h"

namespace tollavex {

namespace {

// The icon stands for the app on the desktop, whatever theme is chosen inside it: it keeps
// the colours of the night theme.
constexpr Color INK = Color::FromBytes(14, 18, 26);
constexpr Color PANEL_LIGHT = Color::FromBytes(38, 47, 64);
constexpr Color ACCENT = Color::FromBytes(242, 190, 60);
constexpr Color ACCENT_DARK = Color::FromBytes(178, 132, 28);
constexpr Color TEXT = Color::FromBytes(240, 242, 246);

// Everything below is in icon units: the icon is 1 × 1, y down.
constexpr double CARD_WIDTH = 0.50;
constexpr double CARD_HEIGHT = 0.68;
constexpr double CARD_RADIUS = 0.07;
constexpr double OUTLINE = 0.022;
constexpr double BALL_RADIUS = 0.175;

// A regular pentagon around (x, y) with one corner at `angle`.
void Pentagon(cairo_t* cr, double x, double y, double radius, double angle) {
    for (int i = 0; i < 5; ++i) {
        const double a = angle + i * 2 * std::numbers::pi / 5;
        const double px = x + radius * std::cos(a);
        const double py = y + radius * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, px, py);
        else
            cairo_line_to(cr, px, py);
    }
    cairo_close_path(cr);
}

// A card centred on (x, y), turned by `degrees`, with the outline in ink so that the gold
// reads on light panels as well as dark ones.
void BeginCard(cairo_t* cr, double x, double y, double degrees) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, degrees * std::numbers::pi / 180);
    RoundedRect(cr, -CARD_WIDTH / 2, -CARD_HEIGHT / 2, CARD_WIDTH, CARD_HEIGHT, CARD_RADIUS);
}

void PaintBackCard(cairo_t* cr) {
    BeginCard(cr, 0.60, 0.44, 12);
    SetColor(cr, PANEL_LIGHT);
    cairo_fill_preserve(cr);
    SetColor(cr, INK);
    cairo_set_line_width(cr, OUTLINE);
    cairo_stroke(cr);
    // The back card's own rim, so the stack reads as two cards.
    RoundedRect(cr, -CARD_WIDTH / 2 + 0.04, -CARD_HEIGHT / 2 + 0.04, CARD_WIDTH - 0.08,
                CARD_HEIGHT - 0.08, CARD_RADIUS * 0.6);
    SetColor(cr, ACCENT_DARK);
    cairo_set_line_width(cr, 0.014);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void PaintFrontCard(cairo_t* cr) {
    BeginCard(cr, 0.42, 0.49, -8);
    CairoPatternPtr gold(cairo_pattern_create_linear(0, -CARD_HEIGHT / 2, 0, CARD_HEIGHT / 2));
    const Color top = ACCENT;
    const Color bottom = ACCENT_DARK;
    cairo_pattern_add_color_stop_rgb(gold.get(), 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(gold.get(), 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, gold.get());
    cairo_fill_preserve(cr);
    SetColor(cr, INK);
    cairo_set_line_width(cr, OUTLINE);
    cairo_stroke(cr);

    // The rating and the position at the top left, as on the app's cards.
    SetColor(cr, INK);
    RoundedRect(cr, -0.19, -0.27, 0.09, 0.06, 0.015);
    cairo_fill(cr);
    RoundedRect(cr, -0.19, -0.19, 0.09, 0.03, 0.012);
    cairo_fill(cr);

    // The player: head and shoulders, cut off by the card's name band.
    constexpr double playerX = 0.035;
    cairo_arc(cr, playerX, -0.13, 0.08, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, -CARD_WIDTH / 2, -0.05, CARD_WIDTH, 0.15);
    cairo_clip(cr);
    cairo_translate(cr, playerX, 0.115);
    cairo_scale(cr, 1, 0.8);
    cairo_arc(cr, 0, 0, 0.15, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_restore(cr);

    // The name band and two lines of figures below it.
    RoundedRect(cr, -0.17, 0.125, 0.34, 0.05, 0.02);
    cairo_fill(cr);
    SetColor(cr, INK.WithAlpha(0.55f));
    RoundedRect(cr, -0.17, 0.205, 0.15, 0.028, 0.014);
    RoundedRect(cr, 0.02, 0.205, 0.15, 0.028, 0.014);
    cairo_fill(cr);
    cairo_restore(cr);
}

void PaintBall(cairo_t* cr) {
    constexpr double x = 0.72, y = 0.76, r = BALL_RADIUS;
    cairo_save(cr);
    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    SetColor(cr, TEXT);
    cairo_fill_preserve(cr);
    cairo_clip(cr);

    // The middle patch, and a patch at the rim beyond each of its corners.
    SetColor(cr, INK);
    const double tilt = -std::numbers::pi / 2 + 0.25;
    const double patch = r * 0.36;
    Pentagon(cr, x, y, patch, tilt);
    cairo_fill(cr);
    cairo_set_line_width(cr, r * 0.07);
    for (int i = 0; i < 5; ++i) {
        const double a = tilt + i * 2 * std::numbers::pi / 5;
        cairo_move_to(cr, x + patch * std::cos(a), y + patch * std::sin(a));
        cairo_line_to(cr, x + r * 0.78 * std::cos(a), y + r * 0.78 * std::sin(a));
        cairo_stroke(cr);
        Pentagon(cr, x + r * 1.02 * std::cos(a), y + r * 1.02 * std::sin(a), patch,
                 a + std::numbers::pi);
        cairo_fill(cr);
    }
    cairo_restore(cr);

    cairo_arc(cr, x, y, r, 0, 2 * std::numbers::pi);
    SetColor(cr, INK);
    cairo_set_line_width(cr, OUTLINE);
    cairo_stroke(cr);
}

}  // namespace

void PaintAppIcon(cairo_t* cr, double size) {
    cairo_save(cr);
    cairo_scale(cr, size, size);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    PaintBackCard(cr);
    PaintFrontCard(cr);
    PaintBall(cr);
    cairo_restore(cr);
}

std::shared_ptr<Texture> DrawAppIcon(int size) {
    auto icon = Texture::Create(size, size, "AppIcon");
    if (!icon)
        return nullptr;
    CairoContextPtr cr(cairo_create(icon->GetSurface()));
    PaintAppIcon(cr.get(), size);
    icon->MarkDirty();
    return icon;
}

}  // namespace tollavex
