#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "platform/engine/Color.h"

namespace tollavex {

class Texture;

// The chemistry-style badges: a hexagon with a dark rim, filled with the style's colour, and a
// white glyph that says what the style is for. Every icon is drawn by this code, so all of them
// share one look.
class ChemistryStyleIcon {
  public:
    ChemistryStyleIcon() = delete;

    static constexpr int DEFAULT_SIZE = 256;

    // The glyph names a catalogue may use.
    static std::span<const std::string_view> GlyphNames();
    static bool IsKnownGlyph(std::string_view glyph);

    // A square, transparent picture of `size` pixels with the badge in `badgeColor` and the
    // glyph on it; an unknown glyph leaves the badge plain. None when the size is no texture
    // size.
    static std::shared_ptr<Texture> Draw(std::string_view glyph, Color badgeColor,
                                         int size = DEFAULT_SIZE);
};

}  // namespace tollavex
