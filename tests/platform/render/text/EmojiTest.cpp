#include <gtest/gtest.h>

#include "platform/render/text/TextCanvas.h"
#include "platform/render/text/TextLayout.h"

namespace tollavex {
namespace {

using testing::TextCanvas;

// A name with an emoji is drawn with the emoji in colour (the set-up installs a colour emoji
// font; the text layer falls back to it), never as an empty box in the label's colour.
TEST(EmojiTest, AnEmojiInANameIsDrawnInColour) {
    TextStyle style;
    style.fontFamily = "Bebas Neue";
    style.fontSizePx = 64;
    style.color = Color::White();
    TextCanvas canvas(300, 120);
    TextLayout::Draw(canvas.Cr(), "AB \xF0\x9F\x98\x80", style, 10, 10, 280, 100);
    long coloured = 0;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const auto p = canvas.At(x, y);
            // The grinning face is yellow: red and green well above blue. White text is not.
            if (p.a > 200 && p.r > 150 && p.g > 100 && p.b < 90)
                ++coloured;
        }
    EXPECT_GT(coloured, 200) << "the emoji is not drawn in colour";
}

}  // namespace
}  // namespace tollavex
