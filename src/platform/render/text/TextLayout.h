#pragma once

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/Color.h"

namespace tollavex {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

// A stroke drawn under the fill; the width is the full stroke width in pixels.
struct TextOutline {
    Color color;
    double widthPx;
};

// A blurred copy of the text (and its outline) drawn under everything.
struct TextShadow {
    Color color;
    double offsetXPx, offsetYPx, blurPx;
};

struct TextStyle {
    std::string fontFamily = "Roboto Condensed";
    int weight = 400;        // 100..900, CSS-style
    double fontSizePx = 32;  // at most 4096
    bool autoSize = false;   // pick the largest size in [minSizePx, maxSizePx] that fits
    double minSizePx = 8, maxSizePx = 72;
    TextAlignH alignH = TextAlignH::Center;
    TextAlignV alignV = TextAlignV::Middle;
    Color color = Color::Black();
    std::optional<TextOutline> outline;
    std::optional<TextShadow> shadow;
    bool wrap = false;       // wrap at word boundaries inside the rectangle's width
    bool markup = false;     // text is Pango markup; otherwise it is drawn literally
    bool uppercase = false;  // drawn in capitals; the text itself stays as written
};

// Shapes and draws text labels with Pango. Callable from any thread: each thread shapes
// with its own cached Pango context (Pango's font maps are per thread). The drawing
// itself runs on the main thread.
class TextLayout {
  public:
    // Draws `text` (UTF-8) into the pixel rectangle (x, y, w, h) of a cairo context whose
    // user space is pixels, y down. Nothing is drawn outside the rectangle, widened by the
    // outline (and the shadow's offset and blur).
    static void Draw(cairo_t* cr, std::string_view text, const TextStyle& style, double x, double y,
                     double w, double h);

    // The font size Draw uses for `style` in a w x h box: style.fontSizePx without autoSize,
    // otherwise the largest size in [minSizePx, maxSizePx] at which the text fits.
    static double FitFontSize(std::string_view text, const TextStyle& style, double w, double h);

    // Logical width and height in pixels of `text` at `fontSizePx`, wrapped at
    // `wrapWidthPx` when style.wrap is set and wrapWidthPx > 0.
    static std::pair<double, double> Measure(std::string_view text, const TextStyle& style,
                                             double fontSizePx, double wrapWidthPx);

    // Where Draw puts the characters of `text` in the same box, for carets, selections and
    // taps. Indices are byte offsets into the text as laid out (markup tags removed).
    struct Hit {
        int index = 0;        // the character under the point, or the nearest one
        int trailing = 0;     // 1 when the point is in the character's second half
        bool inside = false;  // the point is over a character, not beside the text
    };
    static Hit HitTest(std::string_view text, const TextStyle& style, double x, double y, double w,
                       double h, double pointX, double pointY);
    // The caret before the character at byte `index`: its x, the top of its line and the line's
    // height, in the same pixels as the box.
    struct Caret {
        double x = 0, y = 0, height = 0;
    };
    static Caret CaretAt(std::string_view text, const TextStyle& style, double x, double y,
                         double w, double h, int index);

    // True when a face of `family` is installed (compared without regard to case); without
    // one Pango quietly draws the text in another face.
    static bool HasFontFamily(std::string_view family);

    // `plain` as markup that shows it literally ("<" becomes "&lt;" and so on), for
    // putting a name into a marked-up label.
    static std::string EscapeMarkup(std::string_view plain);
};

}  // namespace tollavex
