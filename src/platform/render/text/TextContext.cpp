#include "platform/render/text/TextContext.h"

#include <pango/pangocairo.h>

#include <functional>
#include <string>
#include <unordered_set>

#include "platform/render/text/PangoHandles.h"

namespace tollavex {
namespace {

// Enough for every label of a few scenes; past it the set starts over, which at worst
// repeats a warning.
constexpr size_t kMaxRememberedTexts = 256;

PangoContextPtr MakePictureContext() {
    // The default cairo font map is already per thread and owned by Pango.
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    PangoContextPtr context(pango_font_map_create_context(fontMap));

    CairoFontOptionsPtr options(cairo_font_options_create());
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());  // copies
    pango_context_set_round_glyph_positions(context.get(), FALSE);
    return context;
}

struct ThreadTextState {
    PangoContextPtr context = MakePictureContext();
    std::unordered_set<std::string> seenTexts;
};

ThreadTextState& ThisThread() {
    thread_local ThreadTextState state;
    return state;
}

}  // namespace

PangoContext* TextContext::ForThisThread() {
    return ThisThread().context.get();
}

bool TextContext::FirstSighting(std::string_view text) {
    auto& seen = ThisThread().seenTexts;
    if (seen.size() >= kMaxRememberedTexts)
        seen.clear();
    return seen.emplace(text).second;
}

}  // namespace tollavex
