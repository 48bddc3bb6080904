#include "platform/render/text/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glib.h>
#include <pango/pangocairo.h>

#include "platform/render/text/LabelLayout.h"
#include "platform/render/text/LabelPainter.h"

namespace tollavex {
namespace {

// Auto-fit stops when the largest fitting size is known to this many pixels.
constexpr double kFitTolerancePx = 0.125;

bool Positive(double v) {
    return std::isfinite(v) && v > 0;
}

// Pango keeps widths in whole Pango units; a box is as wide as Pango will see it.
double InPangoUnits(double px) {
    return std::floor(px * PANGO_SCALE) / PANGO_SCALE;
}

// The box around both the ink and the logical extents of the text at one size.
struct Footprint {
    double width, height;
};

Footprint FootprintAt(std::string_view text, const TextStyle& style, double sizePx,
                      double boxWidth) {
    const auto layout =
        BuildLabelLayout(text, style, sizePx, {style.wrap ? boxWidth : -1, -1, false});
    const LayoutExtents e = ExtentsOf(layout.get());
    const double left = std::min(e.inkX, e.logicalX);
    const double right = std::max(e.inkX + e.inkWidth, e.logicalX + e.logicalWidth);
    const double top = std::min(e.inkY, e.logicalY);
    const double bottom = std::max(e.inkY + e.inkHeight, e.logicalY + e.logicalHeight);
    return {right - left, bottom - top};
}

// The largest size in [lo, hi] whose footprint fits, found by widening a bracket from
// an estimate (widths are close to linear in the size with hinting off) and halving it.
double LargestFittingSize(std::string_view text, const TextStyle& style, double lo, double hi,
                          double w, double h) {
    const auto fits = [&](double size) {
        const Footprint f = FootprintAt(text, style, size, w);
        return f.width <= w && f.height <= h;
    };
    const Footprint atMax = FootprintAt(text, style, hi, w);
    if (atMax.width <= w && atMax.height <= h)
        return hi;

    const double scale = std::min(atMax.width > 0 ? w / atMax.width : 1.0,
                                  atMax.height > 0 ? h / atMax.height : 1.0);
    double fitting = lo, failing = hi;
    const double guess = std::clamp(hi * scale, lo, hi);
    double step = std::max(4 * kFitTolerancePx, guess * 0.02);
    if (fits(guess)) {
        fitting = guess;
        for (double up = guess + step; up < failing; up = fitting + step, step *= 2) {
            if (!fits(up)) {
                failing = up;
                break;
            }
            fitting = up;
        }
    } else {
        failing = guess;
        for (double down = std::max(lo, guess - step);;
             down = std::max(lo, down - step), step *= 2) {
            if (fits(down)) {
                fitting = down;
                break;
            }
            failing = down;
            if (down <= lo)
                return lo;  // even the smallest size overflows: Draw ellipsizes
        }
    }
    while (failing - fitting > kFitTolerancePx) {
        const double mid = (fitting + failing) / 2;
        (fits(mid) ? fitting : failing) = mid;
    }
    return fitting;
}

// Moves `origin` so that the ink [inkStart, inkStart + inkLength) relative to it stays
// inside [boxStart, boxStart + boxLength), when it can.
double KeepInkInside(double origin, double inkStart, double inkLength, double boxStart,
                     double boxLength) {
    if (inkLength <= 0 || inkLength > boxLength)
        return origin;
    const double start = origin + inkStart;
    if (start < boxStart)
        return origin + (boxStart - start);
    if (start + inkLength > boxStart + boxLength)
        return origin - (start + inkLength - boxStart - boxLength);
    return origin;
}

// Centres the capitals rather than the line box: display faces keep very unequal room
// above and below their capitals (for accents, for descenders), and a name centred by
// its line box sits visibly high or low.
double MiddleOrigin(PangoLayout* layout, const LayoutExtents& e, double y, double h) {
    if (const auto band = CapBandOf(layout))
        return y + h / 2 - (band->top + band->bottom) / 2;
    return y + (h - e.logicalHeight) / 2 - e.logicalY;
}

}  // namespace

std::pair<double, double> TextLayout::Measure(std::string_view text, const TextStyle& style,
                                              double fontSizePx, double wrapWidthPx) {
    if (text.empty() || !Positive(fontSizePx))
        return {0, 0};
    const double wrapWidth = style.wrap && Positive(wrapWidthPx) ? wrapWidthPx : -1;
    const auto layout = BuildLabelLayout(text, style, fontSizePx, {wrapWidth, -1, false});
    const LayoutExtents e = ExtentsOf(layout.get());
    return {e.logicalWidth, e.logicalHeight};
}

double TextLayout::FitFontSize(std::string_view text, const TextStyle& style, double w, double h) {
    if (!style.autoSize)
        return style.fontSizePx;
    const double lo = std::min(style.minSizePx, style.maxSizePx);
    const double hi = std::min(std::max(style.minSizePx, style.maxSizePx), kMaxFontSizePx);
    if (!Positive(lo) || !std::isfinite(hi))
        return style.fontSizePx;
    if (text.empty() || !Positive(w) || !Positive(h))
        return lo;
    return LargestFittingSize(text, style, std::min(lo, hi), hi,
                              InPangoUnits(std::min(w, kMaxLayoutSidePx)), h);
}

bool TextLayout::HasFontFamily(std::string_view family) {
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
    const std::string wanted(family);
    bool found = false;
    for (int i = 0; i < count && !found; ++i)
        found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), wanted.c_str()) == 0;
    g_free(families);
    return found;
}

std::string TextLayout::EscapeMarkup(std::string_view plain) {
    GCharPtr escaped(g_markup_escape_text(plain.data(), static_cast<gssize>(plain.size())));
    return escaped ? std::string(escaped.get()) : std::string();
}

namespace {

// A label's layout placed in its box as Draw places it; no layout when nothing is drawn.
struct Placement {
    PangoLayoutPtr layout;
    double originX = 0, originY = 0;
    LayoutExtents extents{};
};

Placement PlaceInBox(std::string_view text, const TextStyle& style, double x, double y, double w,
                     double h) {
    Placement out;
    if (text.empty() || !std::isfinite(x) || !std::isfinite(y) || !Positive(w) || !Positive(h))
        return out;
    const double size = TextLayout::FitFontSize(text, style, w, h);
    if (!Positive(size))
        return out;

    // Laid out across the whole box so that Pango aligns each line; what does not fit
    // ends in an ellipsis.
    out.layout = BuildLabelLayout(text, style, size, {w, h, true});
    const LayoutExtents e = ExtentsOf(out.layout.get());
    out.extents = e;

    // Vertical placement by font metrics, never by the ink, so the baseline stays put
    // whatever the letters and labels side by side line up.
    double originY = y - e.logicalY;
    switch (style.alignV) {
        case TextAlignV::Top:
            break;
        case TextAlignV::Middle:
            originY = MiddleOrigin(out.layout.get(), e, y, h);
            break;
        case TextAlignV::Bottom:
            originY += h - e.logicalHeight;
            break;
    }
    out.originX = KeepInkInside(x, e.inkX, e.inkWidth, x, w);
    out.originY = KeepInkInside(originY, e.inkY, e.inkHeight, y, h);
    return out;
}

}  // namespace

void TextLayout::Draw(cairo_t* cr, std::string_view text, const TextStyle& style, double x,
                      double y, double w, double h) {
    if (cr == nullptr)
        return;
    const Placement placement = PlaceInBox(text, style, x, y, w, h);
    if (!placement.layout)
        return;
    const LayoutExtents& e = placement.extents;
    const PixelRect ink{placement.originX + e.inkX, placement.originY + e.inkY, e.inkWidth,
                        e.inkHeight};
    const PlacedLayout placed{placement.layout.get(), placement.originX, placement.originY, ink};
    PaintLabel(cr, placed, style, PixelRect{x, y, w, h}.Inflated(OutlineReach(style)));
}

TextLayout::Hit TextLayout::HitTest(std::string_view text, const TextStyle& style, double x,
                                    double y, double w, double h, double pointX, double pointY) {
    Hit hit;
    const Placement placement = PlaceInBox(text, style, x, y, w, h);
    if (!placement.layout || !std::isfinite(pointX) || !std::isfinite(pointY))
        return hit;
    const int px = static_cast<int>((pointX - placement.originX) * PANGO_SCALE);
    const int py = static_cast<int>((pointY - placement.originY) * PANGO_SCALE);
    hit.inside =
        pango_layout_xy_to_index(placement.layout.get(), px, py, &hit.index, &hit.trailing);
    return hit;
}

TextLayout::Caret TextLayout::CaretAt(std::string_view text, const TextStyle& style, double x,
                                      double y, double w, double h, int index) {
    // An empty text still has a caret: where a typed letter would appear.
    const bool empty = text.empty();
    const Placement placement = PlaceInBox(empty ? std::string_view(" ") : text, style, x, y, w, h);
    if (!placement.layout)
        return {x, y, 0};
    PangoLayout* layout = placement.layout.get();
    const int length = static_cast<int>(strlen(pango_layout_get_text(layout)));
    PangoRectangle strong;
    pango_layout_get_cursor_pos(layout, empty ? 0 : std::clamp(index, 0, length), &strong, nullptr);
    const double unit = 1.0 / PANGO_SCALE;
    double caretX = placement.originX + strong.x * unit;
    if (empty) {
        // A lone space is aligned like any text; the caret keeps to the aligned side of it.
        PangoRectangle space;
        pango_layout_index_to_pos(layout, 0, &space);
        const double side = style.alignH == TextAlignH::Left     ? 0
                            : style.alignH == TextAlignH::Center ? 0.5
                                                                 : 1;
        caretX += space.width * unit * side;
    }
    return {caretX, placement.originY + strong.y * unit, strong.height * unit};
}

}  // namespace tollavex
