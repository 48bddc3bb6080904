#include "platform/render/text/LabelLayout.h"

#include <hb-ot.h>

#include <algorithm>
#include <string>

#include "platform/engine/Log.h"
#include "platform/render/text/MarkupLinks.h"
#include "platform/render/text/TextContext.h"

namespace tollavex {
namespace {

std::string ValidUtf8(std::string_view text) {
    // Also replaces embedded NULs, which would cut the text short inside Pango.
    GCharPtr valid(g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())));
    return std::string(valid.get());
}

FontDescriptionPtr FontFor(const TextStyle& style, double fontSizePx) {
    FontDescriptionPtr font(pango_font_description_new());
    pango_font_description_set_family(font.get(), style.fontFamily.c_str());
    pango_font_description_set_weight(
        font.get(), static_cast<PangoWeight>(std::clamp(style.weight, 100, 1000)));
    pango_font_description_set_absolute_size(font.get(),
                                             std::min(fontSizePx, kMaxFontSizePx) * PANGO_SCALE);
    return font;
}

int ToPangoUnits(double px) {
    return static_cast<int>(std::min(px, kMaxLayoutSidePx) * PANGO_SCALE);
}

PangoAlignment AlignmentFor(TextAlignH align) {
    switch (align) {
        case TextAlignH::Left:
            return PANGO_ALIGN_LEFT;
        case TextAlignH::Center:
            return PANGO_ALIGN_CENTER;
        case TextAlignH::Right:
            return PANGO_ALIGN_RIGHT;
    }
    return PANGO_ALIGN_CENTER;
}

// Puts marked-up text into the layout; false when the markup does not parse.
bool SetMarkup(PangoLayout* layout, const std::string& markup) {
    PangoAttrList* attributes = nullptr;
    char* plain = nullptr;
    GError* error = nullptr;
    // Pango has no link tag: links are drawn underlined.
    const std::string pangoMarkup = MarkupLinks::ToPangoMarkup(markup);
    if (!pango_parse_markup(pangoMarkup.c_str(), -1, 0, &attributes, &plain, nullptr, &error)) {
        GErrorPtr owned(error);
        if (TextContext::FirstSighting(markup))
            Log::Warning(std::string("Text label markup is invalid, drawn as plain text: ") +
                         (owned ? owned->message : "unknown error"));
        return false;
    }
    AttrListPtr ownedAttributes(attributes);
    GCharPtr ownedPlain(plain);
    pango_layout_set_text(layout, ownedPlain.get(), -1);
    pango_layout_set_attributes(layout, ownedAttributes.get());  // takes its own reference
    return true;
}

}  // namespace

PangoLayoutPtr BuildLabelLayout(std::string_view text, const TextStyle& style, double fontSizePx,
                                const LayoutBounds& bounds) {
    PangoLayoutPtr layout(pango_layout_new(TextContext::ForThisThread()));
    auto font = FontFor(style, fontSizePx);
    pango_layout_set_font_description(layout.get(), font.get());

    const std::string valid = ValidUtf8(text);
    if (!style.markup || !SetMarkup(layout.get(), valid))
        pango_layout_set_text(layout.get(), valid.c_str(), -1);
    if (style.uppercase) {
        PangoAttrList* current = pango_layout_get_attributes(layout.get());
        AttrListPtr attributes(current ? pango_attr_list_copy(current) : pango_attr_list_new());
        pango_attr_list_insert(attributes.get(),
                               pango_attr_text_transform_new(PANGO_TEXT_TRANSFORM_UPPERCASE));
        pango_layout_set_attributes(layout.get(), attributes.get());  // takes its own reference
    }

    if (bounds.widthPx > 0) {
        pango_layout_set_width(layout.get(), ToPangoUnits(bounds.widthPx));
        pango_layout_set_alignment(layout.get(), AlignmentFor(style.alignH));
        // A name longer than a line breaks inside the word rather than overflowing.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
        if (bounds.ellipsize) {
            pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
            // A positive height ellipsizes the layout as a whole (wrapped lines that fit);
            // -1 keeps every paragraph to one ellipsized line.
            const bool wrapped = style.wrap && bounds.heightPx > 0;
            pango_layout_set_height(layout.get(), wrapped ? ToPangoUnits(bounds.heightPx) : -1);
        }
    }
    return layout;
}

LayoutExtents ExtentsOf(PangoLayout* layout) {
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    const double unit = 1.0 / PANGO_SCALE;
    return {ink.x * unit,     ink.y * unit,     ink.width * unit,     ink.height * unit,
            logical.x * unit, logical.y * unit, logical.width * unit, logical.height * unit};
}

std::optional<CapBand> CapBandOf(PangoLayout* layout) {
    const PangoFontDescription* description = pango_layout_get_font_description(layout);
    if (description == nullptr)
        return std::nullopt;
    PangoFontPtr font(pango_context_load_font(pango_layout_get_context(layout), description));
    if (!font)
        return std::nullopt;
    hb_font_t* shaper = pango_font_get_hb_font(font.get());  // owned by the font
    hb_position_t capHeight = 0;
    int scaleX = 0, scaleY = 0;
    if (shaper == nullptr ||
        !hb_ot_metrics_get_position(shaper, HB_OT_METRICS_TAG_CAP_HEIGHT, &capHeight))
        return std::nullopt;
    hb_font_get_scale(shaper, &scaleX, &scaleY);
    if (capHeight <= 0 || scaleY <= 0)
        return std::nullopt;
    // The shaper's scale is the em, which is the label's absolute size.
    const double emPx = pango_font_description_get_size(description) / double(PANGO_SCALE);
    const double capPx = emPx * capHeight / scaleY;

    const double unit = 1.0 / PANGO_SCALE;
    const double firstBaseline = pango_layout_get_baseline(layout) * unit;
    LayoutIterPtr lines(pango_layout_get_iter(layout));
    while (!pango_layout_iter_at_last_line(lines.get()))
        pango_layout_iter_next_line(lines.get());
    const double lastBaseline = pango_layout_iter_get_baseline(lines.get()) * unit;
    return CapBand{firstBaseline - capPx, lastBaseline};
}

}  // namespace tollavex
