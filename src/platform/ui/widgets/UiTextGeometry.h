#pragma once

#include <cairo.h>

#include <optional>

#include "platform/engine/Math.h"
#include "platform/render/Rect.h"
#include "platform/render/text/TextLayout.h"

namespace tollavex {

class UiText;

// Where an interface text draws its characters, laid out exactly as it draws them (at the
// pixel size it shows at). Indices are byte offsets into the text as laid out.
class UiTextGeometry {
  public:
    UiTextGeometry() = delete;

    // The character under a screen point (pixels, origin bottom left); none when the text has
    // no box, no canvas or nothing to lay out.
    static std::optional<TextLayout::Hit> HitTestScreenPoint(UiText& text, Vector2 screenPoint);

    // The caret before byte `index` in the text's local space (y up), for a text drawn through
    // `localToDevice`: x is the caret's line, y and height its extent. `shown` stands in for
    // the text (an empty field's caret still has a place).
    static Rect CaretRect(const UiText& text, std::string_view shown, int index,
                          const cairo_matrix_t& localToDevice);

    // Device pixels per canvas unit of a box drawn through `localToDevice`.
    static double PixelsPerUnit(const cairo_matrix_t& localToDevice);
};

// Between character indices and byte offsets of UTF-8 text.
int ByteOffsetOfCharacter(std::string_view text, int characterIndex);
int CharacterIndexOfByte(std::string_view text, int byteOffset);

}  // namespace tollavex
