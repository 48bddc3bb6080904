#pragma once

#include <optional>
#include <string_view>

#include "platform/render/text/PangoHandles.h"
#include "platform/render/text/TextLayout.h"

namespace tollavex {

// Larger font sizes are drawn at this one; layout boxes are limited to this many pixels.
constexpr double kMaxFontSizePx = 4096;
constexpr double kMaxLayoutSidePx = 1 << 20;

// The box a label's layout is laid out in. A width of 0 or less leaves lines unbounded.
struct LayoutBounds {
    double widthPx = -1;
    double heightPx = -1;  // with style.wrap: the lines that fit, the last one ellipsized
    bool ellipsize = false;
};

// Builds the shaped Pango layout of a label at one font size, on this thread's context.
// Invalid UTF-8 is replaced by U+FFFD. With style.markup the text must be valid Pango
// markup; invalid markup is shown as plain text and logged once.
PangoLayoutPtr BuildLabelLayout(std::string_view text, const TextStyle& style, double fontSizePx,
                                const LayoutBounds& bounds);

// Extents of a layout in pixels, relative to its top-left corner.
struct LayoutExtents {
    double inkX, inkY, inkWidth, inkHeight;
    double logicalX, logicalY, logicalWidth, logicalHeight;
};
LayoutExtents ExtentsOf(PangoLayout* layout);

// The band from the cap height above the first line's baseline down to the last line's
// baseline, in pixels relative to the layout's top. Capitals fill it exactly, whatever
// room the font keeps for accents and descenders. Empty when the font does not say its
// cap height.
struct CapBand {
    double top, bottom;
};
std::optional<CapBand> CapBandOf(PangoLayout* layout);

}  // namespace tollavex
