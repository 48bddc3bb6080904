#include "cards/designs/CardFacePainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "cards/designs/CardBackdropPainter.h"
#include "cards/designs/CardEffectPainter.h"
#include "cards/designs/CardPaintTools.h"
#include "cards/designs/CardPanelPainter.h"
#include "platform/render/CairoHandles.h"
#include "platform/render/CairoPaint.h"

namespace tollavex {

namespace {

using namespace card_paint;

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

    if (d.material.kind == "polished") {
        // Polished metal shows a bright edge just inside the rim, brightest where the light
        // falls.
        CairoPatternPtr edge(cairo_pattern_create_linear(0, 0, w, h));
        AddStop(edge.get(), 0, Color::White(), 0.95);
        AddStop(edge.get(), 0.45, d.rimLight, 0.55);
        AddStop(edge.get(), 1, Color::White(), 0.85);
        CardFacePainter::TraceOutline(cr, d.shape, w, h, d.rimWidth + 1.5);
        cairo_set_line_width(cr, 2.5);
        cairo_set_source(cr, edge.get());
        cairo_stroke(cr);
    }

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
    PaintBackdrop(*texture, design, layout);
    {
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        cairo_t* cr = context.get();
        // Keep the backdrop only inside the outline, with a smooth edge.
        TraceOutline(cr, design.shape, w, h);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        TraceOutline(cr, design.shape, w, h);
        cairo_clip(cr);
        PaintPattern(cr, design, layout, w, h);
        PaintShapeEffects(cr, design, w, h);
    }
    texture->MarkDirty();
    return texture;
}

std::shared_ptr<Texture> CardFacePainter::PaintOverlay(const CardDesign& design,
                                                       const CardLayout& layout) {
    auto texture = NewCardTexture("card-overlay");
    if (!texture)
        return nullptr;
    const double w = texture->GetWidth(), h = texture->GetHeight();
    {
        CairoContextPtr context(cairo_create(texture->GetSurface()));
        cairo_t* cr = context.get();
        cairo_save(cr);
        TraceOutline(cr, design.shape, w, h);
        cairo_clip(cr);
        PaintPanels(cr, design, layout, w, h);
        PaintFrontEffects(cr, design, w, h);
        cairo_restore(cr);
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
        const double side = std::clamp(static_cast<double>(layout.photoSideFade), 0.0, 0.5);
        cairo_pattern_add_color_stop_rgba(sides.get(), side, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(sides.get(), 1 - side, 1, 1, 1, 1);
        cairo_pattern_add_color_stop_rgba(sides.get(), 1, 1, 1, 1, 0);
        CairoPatternPtr top(cairo_pattern_create_linear(0, photo.y, 0, photo.y + photo.h));
        cairo_pattern_add_color_stop_rgba(top.get(), 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(
            top.get(), std::clamp(static_cast<double>(layout.photoTopFade), 0.0, 1.0), 1, 1, 1, 1);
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
