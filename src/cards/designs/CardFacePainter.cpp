#include "cards/designs/CardFacePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/render/CairoHandles.h"
#include "platform/render/CairoPaint.h"

namespace tollavex {

namespace {

constexpr double PI = 3.14159265358979323846;

void AddStop(cairo_pattern_t* pattern, double offset, Color c, double alphaScale = 1) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, c.r, c.g, c.b, c.a * alphaScale);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

struct PixelBox {
    double x, y, w, h;
};

PixelBox ToPixels(const CardBox& box, double W, double H) {
    return {(box.u - box.w / 2) * W, (box.v - box.h / 2) * H, box.w * W, box.h * H};
}

// A linear gradient across the card at `degrees` from the vertical.
CairoPatternPtr AngledGradient(double w, double h, double degrees) {
    const double a = degrees * PI / 180;
    const double dx = std::sin(a), dy = std::cos(a);
    const double half = 0.5 * (std::abs(w * dx) + std::abs(h * dy));
    return CairoPatternPtr(cairo_pattern_create_linear(w / 2 - dx * half, h / 2 - dy * half,
                                                       w / 2 + dx * half, h / 2 + dy * half));
}

void PaintBase(cairo_t* cr, const CardDesign& d, double w, double h) {
    auto gradient = AngledGradient(w, h, d.baseAngle);
    const size_t n = d.base.size();
    for (size_t i = 0; i < n; ++i)
        AddStop(gradient.get(), n == 1 ? 0 : double(i) / double(n - 1), d.base[i]);
    cairo_set_source(cr, gradient.get());
    cairo_paint(cr);
}

void PaintGlow(cairo_t* cr, const CardDesign& d, const CardLayout& layout, double w, double h) {
    const PixelBox photo = ToPixels(layout.photo, w, h);
    const double cx = photo.x + photo.w / 2, cy = photo.y + photo.h * 0.45;
    const double r = std::max(photo.w, photo.h) * 0.75;
    CairoPatternPtr radial(cairo_pattern_create_radial(cx, cy, 0, cx, cy, r));
    AddStop(radial.get(), 0, d.glow);
    AddStop(radial.get(), 0.55, d.glow, 0.35);
    AddStop(radial.get(), 1, d.glow, 0);
    cairo_set_source(cr, radial.get());
    cairo_paint(cr);
}

void StrokeLines(cairo_t* cr, const CardPattern& p) {
    SetColor(cr, p.color, p.alpha);
    cairo_set_line_width(cr, p.lineWidth);
    cairo_stroke(cr);
}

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

void PaintBand(cairo_t* cr, const CardDesign& d, const CardLayout& layout, double w, double h) {
    const double top = layout.nameRuleTop * h, bottom = layout.nameRuleBottom * h;
    CairoPatternPtr band(cairo_pattern_create_linear(0, top, 0, bottom));
    AddStop(band.get(), 0, d.band, 0.4);
    AddStop(band.get(), 0.5, d.band);
    AddStop(band.get(), 1, d.band, 0.4);
    cairo_rectangle(cr, 0, top, w, bottom - top);
    cairo_set_source(cr, band.get());
    cairo_fill(cr);
}

void PaintSheen(cairo_t* cr, const CardDesign& d, double w, double h) {
    // Two diagonal highlights, as light catches a foil card.
    auto sheen = AngledGradient(w, h, 60);
    AddStop(sheen.get(), 0.0, d.sheen, 0);
    AddStop(sheen.get(), 0.26, d.sheen, 0);
    AddStop(sheen.get(), 0.34, d.sheen, d.sheenAlpha);
    AddStop(sheen.get(), 0.40, d.sheen, 0);
    AddStop(sheen.get(), 0.55, d.sheen, 0);
    AddStop(sheen.get(), 0.58, d.sheen, d.sheenAlpha * 0.6);
    AddStop(sheen.get(), 0.62, d.sheen, 0);
    AddStop(sheen.get(), 1.0, d.sheen, 0);
    cairo_set_source(cr, sheen.get());
    cairo_paint(cr);

    CairoPatternPtr light(cairo_pattern_create_linear(0, 0, 0, h));
    cairo_pattern_add_color_stop_rgba(light.get(), 0, 1, 1, 1, 0.22);
    cairo_pattern_add_color_stop_rgba(light.get(), 0.3, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(light.get(), 0.7, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(light.get(), 1, 0, 0, 0, 0.28);
    cairo_set_source(cr, light.get());
    cairo_paint(cr);
}

void PaintHolographic(cairo_t* cr, const CardDesign& d, double w, double h) {
    if (!d.holographic)
        return;
    auto rainbow = AngledGradient(w, h, -35);
    const Color hues[] = {Color::FromBytes(255, 60, 120), Color::FromBytes(255, 200, 40),
                          Color::FromBytes(60, 255, 140), Color::FromBytes(40, 200, 255),
                          Color::FromBytes(170, 80, 255), Color::FromBytes(255, 60, 120)};
    for (int repeat = 0; repeat < 2; ++repeat)
        for (int i = 0; i < 6; ++i)
            AddStop(rainbow.get(), (repeat * 5 + i) / 11.0, hues[i], d.holographicAlpha);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVERLAY);
    cairo_set_source(cr, rainbow.get());
    cairo_paint(cr);
    cairo_restore(cr);
}

// A rule that fades out at both ends.
void HorizontalRule(cairo_t* cr, Color c, double x0, double x1, double y, double width) {
    CairoPatternPtr fade(cairo_pattern_create_linear(x0, 0, x1, 0));
    AddStop(fade.get(), 0, c, 0);
    AddStop(fade.get(), 0.2, c);
    AddStop(fade.get(), 0.8, c);
    AddStop(fade.get(), 1, c, 0);
    cairo_set_source(cr, fade.get());
    cairo_rectangle(cr, x0, y - width / 2, x1 - x0, width);
    cairo_fill(cr);
}

void VerticalRule(cairo_t* cr, Color c, double x, double y0, double y1, double width) {
    CairoPatternPtr fade(cairo_pattern_create_linear(0, y0, 0, y1));
    AddStop(fade.get(), 0, c, 0);
    AddStop(fade.get(), 0.2, c);
    AddStop(fade.get(), 0.8, c);
    AddStop(fade.get(), 1, c, 0);
    cairo_set_source(cr, fade.get());
    cairo_rectangle(cr, x - width / 2, y0, width, y1 - y0);
    cairo_fill(cr);
}

void PaintRules(cairo_t* cr, const CardDesign& d, const CardLayout& layout, double w, double h) {
    HorizontalRule(cr, d.line, w * 0.08, w * 0.92, layout.nameRuleTop * h, 3);
    HorizontalRule(cr, d.line, w * 0.14, w * 0.86, layout.nameRuleBottom * h, 3);
    const CardLabelStyle& position = layout.position;
    HorizontalRule(cr, d.line, (position.box.u - position.box.w * 0.45) * w,
                   (position.box.u + position.box.w * 0.45) * w, layout.positionRule * h, 2.5);
    if (layout.hasAttributes) {
        const double top = (layout.attributeValue.box.v - layout.attributeValue.box.h * 0.6) * h;
        const double bottom =
            top + (layout.attributeRowStep * 2 + layout.attributeValue.box.h * 1.2) * h;
        VerticalRule(cr, d.line, w / 2, top, bottom, 2.5);
    }
}

void PaintBorders(cairo_t* cr, const CardDesign& d, double w, double h) {
    // Metallic rim: the outline stroked twice as wide as the rim and clipped to the inside.
    CairoPatternPtr metal(cairo_pattern_create_linear(0, 0, w, h));
    AddStop(metal.get(), 0.0, d.rimLight);
    AddStop(metal.get(), 0.25, d.rim);
    AddStop(metal.get(), 0.5, d.rimLight);
    AddStop(metal.get(), 0.75, d.rim);
    AddStop(metal.get(), 1.0, Mix(d.rim, d.rimLight, 0.4f));
    CardFacePainter::TraceOutline(cr, d.shape, w, h);
    cairo_set_line_width(cr, d.rimWidth * 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
    cairo_set_source(cr, metal.get());
    cairo_stroke(cr);

    const double inset = d.rimWidth + 7;
    CardFacePainter::TraceOutline(cr, d.shape, w, h, inset);
    cairo_set_line_width(cr, 3);
    SetColor(cr, d.innerBorder);
    cairo_stroke(cr);
    CardFacePainter::TraceOutline(cr, d.shape, w, h, inset + 8);
    cairo_set_line_width(cr, 1.5);
    SetColor(cr, d.innerBorder2, 0.8);
    cairo_stroke(cr);

    CardFacePainter::TraceOutline(cr, d.shape, w, h);
    cairo_set_line_width(cr, 3);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_stroke(cr);
}

std::shared_ptr<Texture> NewCardTexture(const char* name) {
    return Texture::Create(CardFacePainter::CARD_WIDTH_PX, CardFacePainter::CARD_HEIGHT_PX, name);
}

}  // namespace

void CardFacePainter::TraceOutline(cairo_t* cr, const std::string& shape, double w, double h,
                                   double inset) {
    const double L = inset, T = inset, R = w - inset, B = h - inset;
    const double W = R - L, H = B - T;
    cairo_new_path(cr);
    if (shape == "crest") {
        cairo_move_to(cr, L, T + 0.085 * H);
        cairo_line_to(cr, L + 0.12 * W, T + 0.03 * H);
        cairo_curve_to(cr, L + 0.28 * W, T, L + 0.38 * W, T, L + 0.5 * W, T);
        cairo_curve_to(cr, L + 0.62 * W, T, L + 0.72 * W, T, R - 0.12 * W, T + 0.03 * H);
        cairo_line_to(cr, R, T + 0.085 * H);
        cairo_line_to(cr, R, T + 0.86 * H);
        cairo_line_to(cr, R - 0.17 * W, B - 0.03 * H);
        cairo_line_to(cr, L + 0.5 * W, B);
        cairo_line_to(cr, L + 0.17 * W, B - 0.03 * H);
        cairo_line_to(cr, L, T + 0.86 * H);
    } else if (shape == "cut") {
        const double top = 0.11 * W, bottom = 0.15 * W;
        cairo_move_to(cr, L + top, T);
        cairo_line_to(cr, R - top, T);
        cairo_line_to(cr, R, T + top);
        cairo_line_to(cr, R, T + 0.46 * H);
        cairo_line_to(cr, R - 0.02 * W, T + 0.5 * H);
        cairo_line_to(cr, R, T + 0.54 * H);
        cairo_line_to(cr, R, B - bottom);
        cairo_line_to(cr, R - bottom, B);
        cairo_line_to(cr, L + bottom, B);
        cairo_line_to(cr, L, B - bottom);
        cairo_line_to(cr, L, T + 0.54 * H);
        cairo_line_to(cr, L + 0.02 * W, T + 0.5 * H);
        cairo_line_to(cr, L, T + 0.46 * H);
        cairo_line_to(cr, L, T + top);
    } else {  // shield
        const double cut = 0.085 * W;
        cairo_move_to(cr, L + cut, T);
        cairo_line_to(cr, L + 0.40 * W, T);
        cairo_line_to(cr, L + 0.5 * W, T + 0.016 * H);
        cairo_line_to(cr, L + 0.60 * W, T);
        cairo_line_to(cr, R - cut, T);
        cairo_line_to(cr, R, T + cut);
        cairo_line_to(cr, R, T + 0.80 * H);
        cairo_curve_to(cr, R, T + 0.88 * H, L + 0.64 * W, T + 0.94 * H, L + 0.5 * W, B);
        cairo_curve_to(cr, L + 0.36 * W, T + 0.94 * H, L, T + 0.88 * H, L, T + 0.80 * H);
        cairo_line_to(cr, L, T + cut);
    }
    cairo_close_path(cr);
}

std::shared_ptr<Texture> CardFacePainter::PaintFace(const CardDesign& design,
                                                    const CardLayout& layout) {
    auto texture = NewCardTexture("card-face");
    if (!texture)
        return nullptr;
    const double w = texture->GetWidth(), h = texture->GetHeight();
    {
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        cairo_t* cr = context.get();
        TraceOutline(cr, design.shape, w, h);
        cairo_clip(cr);
        PaintBase(cr, design, w, h);
        PaintGlow(cr, design, layout, w, h);
        PaintPattern(cr, design, layout, w, h);
        PaintBand(cr, design, layout, w, h);
        PaintSheen(cr, design, w, h);
        PaintHolographic(cr, design, w, h);
        PaintRules(cr, design, layout, w, h);
        PaintBorders(cr, design, w, h);
    }
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Texture> CardFacePainter::PaintPhotoMask(const CardDesign& design,
                                                         const CardLayout& layout) {
    auto texture = NewCardTexture("card-photo-mask");
    if (!texture)
        return nullptr;
    const double w = texture->GetWidth(), h = texture->GetHeight();
    {
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        cairo_t* cr = context.get();
        TraceOutline(cr, design.shape, w, h, design.rimWidth + 10);
        cairo_clip(cr);
        const PixelBox photo = ToPixels(layout.photo, w, h);
        CairoPatternPtr fade(cairo_pattern_create_linear(0, photo.y, 0, photo.y + photo.h));
        cairo_pattern_add_color_stop_rgba(fade.get(), 0, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade.get(), std::clamp(1.0 - layout.photoFade, 0.0, 1.0),
                                          1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(fade.get(), 1, 1, 1, 1, 0);
        cairo_rectangle(cr, photo.x, photo.y, photo.w, photo.h);
        cairo_set_source(cr, fade.get());
        cairo_fill(cr);
        // Soft sides and top, so a photo with its background still melts into the card.
        CairoPatternPtr sides(cairo_pattern_create_linear(photo.x, 0, photo.x + photo.w, 0));
        cairo_pattern_add_color_stop_rgba(sides.get(), 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(sides.get(), 0.1, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(sides.get(), 0.95, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(sides.get(), 1, 1, 1, 1, 0);
        CairoPatternPtr top(cairo_pattern_create_linear(0, photo.y, 0, photo.y + photo.h));
        cairo_pattern_add_color_stop_rgba(top.get(), 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(top.get(), 0.06, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(top.get(), 1, 1, 1, 1, 1);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source(cr, sides.get());
        cairo_paint(cr);
        cairo_set_source(cr, top.get());
        cairo_paint(cr);
    }
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Texture> CardFacePainter::PaintAddPictureBadge(const CardDesign& design,
                                                               int sizePx) {
    auto texture = Texture::Create(sizePx, sizePx, "card-add-picture");
    if (!texture)
        return nullptr;
    const double s = sizePx, c = s / 2, r = s / 2 - 3;
    {
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        cairo_t* cr = context.get();
        CairoPatternPtr fill(cairo_pattern_create_radial(c * 0.8, c * 0.7, 0, c, c, r));
        AddStop(fill.get(), 0, Mix(design.badge, Color::White(), 0.25f), 0.9);
        AddStop(fill.get(), 1, design.badge, 0.9);
        cairo_arc(cr, c, c, r, 0, 2 * PI);
        cairo_set_source(cr, fill.get());
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, s * 0.035);
        SetColor(cr, design.innerBorder);
        cairo_stroke(cr);
        // A camera body with a plus: "add a photo".
        const double bar = s * 0.09, arm = s * 0.24;
        cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
        cairo_rectangle(cr, c - arm, c - bar / 2, 2 * arm, bar);
        cairo_rectangle(cr, c - bar / 2, c - arm, bar, 2 * arm);
        cairo_fill(cr);
    }
    texture->MarkDirty();
    return texture;
}

}  // namespace tollavex
