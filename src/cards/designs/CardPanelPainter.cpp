#include "cards/designs/CardPanelPainter.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "cards/designs/CardPaintTools.h"
#include "platform/render/CairoHandles.h"

namespace tollavex::card_paint {

namespace {

void TraceRoundedBox(cairo_t* cr, const PixelBox& b, double r) {
    RoundedRect(cr, b.x, b.y, b.w, b.h, r);
}

// The outline of a panel shape in its pixel box.
void TraceShape(cairo_t* cr, const std::string& shape, const PixelBox& b) {
    cairo_new_path(cr);
    if (shape == "round") {
        TraceRoundedBox(cr, b, std::min(b.w, b.h) * 0.28);
    } else if (shape == "slant") {
        const double skew = std::min(b.h * 0.45, b.w * 0.2);
        cairo_move_to(cr, b.x + skew, b.y);
        cairo_line_to(cr, b.x + b.w, b.y);
        cairo_line_to(cr, b.x + b.w - skew, b.y + b.h);
        cairo_line_to(cr, b.x, b.y + b.h);
        cairo_close_path(cr);
    } else if (shape == "chevron") {
        // Notched ends, as a ribbon folds behind the card.
        const double tip = std::min(b.h * 0.5, b.w * 0.1);
        cairo_move_to(cr, b.x, b.y);
        cairo_line_to(cr, b.x + b.w, b.y);
        cairo_line_to(cr, b.x + b.w - tip, b.y + b.h / 2);
        cairo_line_to(cr, b.x + b.w, b.y + b.h);
        cairo_line_to(cr, b.x, b.y + b.h);
        cairo_line_to(cr, b.x + tip, b.y + b.h / 2);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    }
}

// A panel: its colour darker at the bottom, a bright edge on top and a thin outline, all
// faded by `alpha` on top of the colour's own alpha.
void FillPanel(cairo_t* cr, const CardDesign& d, const std::string& shape, const PixelBox& b,
               Color fill, double alpha) {
    const double strength = fill.a * alpha;
    TraceShape(cr, shape, b);
    CairoPatternPtr shade(cairo_pattern_create_linear(0, b.y, 0, b.y + b.h));
    AddStop(shade.get(), 0, Mix(fill, Color::White(), 0.12f), alpha);
    AddStop(shade.get(), 1, Mix(fill, Color::Black(), 0.25f), alpha);
    cairo_set_source(cr, shade.get());
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    SetColor(cr, d.line, 0.55 * strength);
    cairo_stroke(cr);
    CairoPatternPtr edge(cairo_pattern_create_linear(b.x, 0, b.x + b.w, 0));
    AddStop(edge.get(), 0, d.rimLight, 0);
    AddStop(edge.get(), 0.5, d.rimLight, 0.7 * strength);
    AddStop(edge.get(), 1, d.rimLight, 0);
    cairo_set_source(cr, edge.get());
    cairo_rectangle(cr, b.x, b.y, b.w, 2);
    cairo_fill(cr);
}

// Rules are solid for most of their length.
void Rule(cairo_t* cr, Color c, double x0, double y0, double x1, double y1, double width) {
    FadingLine(cr, c, 1, x0, y0, x1, y1, width, 0.2);
}

void NameBand(cairo_t* cr, const CardDesign& d, const CardLayout& layout, double w, double h) {
    const double top = layout.nameBandTop * h, bottom = layout.nameBandBottom * h;
    if (layout.nameBand == "rules") {
        CairoPatternPtr band(cairo_pattern_create_linear(0, top, 0, bottom));
        AddStop(band.get(), 0, d.band, 0.4);
        AddStop(band.get(), 0.5, d.band);
        AddStop(band.get(), 1, d.band, 0.4);
        cairo_rectangle(cr, 0, top, w, bottom - top);
        cairo_set_source(cr, band.get());
        cairo_fill(cr);
        Rule(cr, d.line, w * 0.08, top, w * 0.92, top, 3);
        Rule(cr, d.line, w * 0.14, bottom, w * 0.86, bottom, 3);
    } else if (layout.nameBand == "ribbon") {
        FillPanel(cr, d, "chevron", {-2, top, w + 4, bottom - top}, d.band, 1);
    } else if (layout.nameBand == "tab") {
        const PixelBox name = ToPixels(layout.name.box, w, h);
        const double pad = (bottom - top) * 0.35;
        FillPanel(cr, d, "round", {name.x - pad, top, name.w + 2 * pad, bottom - top}, d.band, 1);
    } else if (layout.nameBand == "slant") {
        // From the left edge to just past the name, so the slanted end shows.
        const PixelBox name = ToPixels(layout.name.box, w, h);
        const double right = std::min(w * 1.05, name.x + name.w + w * 0.07);
        FillPanel(cr, d, "slant", {-w * 0.06, top, right + w * 0.06, bottom - top}, d.band, 1);
    }
}

void AttributeTiles(cairo_t* cr, const CardDesign& d, const CardLayout& layout, double w,
                    double h) {
    for (int i = 0; i < 6; ++i) {
        const PixelBox value = ToPixels(layout.AttributeBox(layout.attributeValue.box, i), w, h);
        const PixelBox name = ToPixels(layout.AttributeBox(layout.attributeName.box, i), w, h);
        const double x0 = std::min(value.x, name.x), y0 = std::min(value.y, name.y);
        const double x1 = std::max(value.x + value.w, name.x + name.w);
        const double y1 = std::max(value.y + value.h, name.y + name.h);
        const double pad = 4;
        FillPanel(cr, d, "slant", {x0 - pad, y0 - pad, x1 - x0 + 2 * pad, y1 - y0 + 2 * pad},
                  d.panel, 1);
    }
}

}  // namespace

void PaintPanels(cairo_t* cr, const CardDesign& design, const CardLayout& layout, double w,
                 double h) {
    for (const CardPanel& panel : layout.panels)
        FillPanel(cr, design, panel.shape, ToPixels(panel.box, w, h), design.panel, panel.alpha);
    NameBand(cr, design, layout, w, h);
    if (layout.hasAttributes && layout.attributeTiles)
        AttributeTiles(cr, design, layout, w, h);
    for (const CardRule& rule : layout.rules)
        Rule(cr, design.line, rule.u0 * w, rule.v0 * h, rule.u1 * w, rule.v1 * h, 2.5);
}

}  // namespace tollavex::card_paint
