#include "storage/text/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tollavex {
namespace {

TEST(Utf8Text, TellsWellFormedFromBrokenAndMendsOnlyTheBroken) {
    struct Case {
        std::string_view text;
        bool wellFormed;
    };
    const Case cases[] = {
        {"", true},
        {"Pixel", true},
        {"Ærø ñ", true},
        {"\xE2\x82\xAC", true},           // euro sign
        {"\xF4\x8F\xBF\xBF", true},       // U+10FFFF
        {"\x80", false},                  // lone continuation
        {"\xC3", false},                  // cut short
        {"\xC3\x28", false},              // bad continuation
        {"\xC0\xAF", false},              // overlong '/'
        {"\xE0\x80\xAF", false},          // overlong, three bytes
        {"\xED\xA0\x80", false},          // surrogate
        {"\xF4\x90\x80\x80", false},      // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", false},  // five-byte form
        // Long ASCII runs are read eight bytes a step: faults just past and inside a step.
        {"ASCII run\x80", false},
        {"a longer ASCII run;\xC3 then more ASCII text", false},
        {"sixteen letters.\xE2\x82\xAC and sixteen more", true},
        {"a long run cut off at its end \xE2\x82", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(IsWellFormedUtf8(c.text), c.wellFormed);
        size_t replaced = 0;
        const std::string mended = MakeValidUtf8(c.text, &replaced);
        EXPECT_TRUE(IsWellFormedUtf8(mended));
        EXPECT_EQ(replaced == 0, c.wellFormed);
        EXPECT_EQ(mended == c.text, c.wellFormed);
    }
}

TEST(Utf8TextRepair, OneReplacementPerBrokenStretch) {
    const std::string R(UTF8_REPLACEMENT_CHARACTER);
    struct Case {
        std::string_view text;
        std::string mended;
        size_t replaced;
    };
    const Case cases[] = {
        {"Ana\xFFLuz", "Ana" + R + "Luz", 1},
        // A sequence cut short is one stretch; the byte that broke it starts anew.
        {"\xE2\x82(", R + "(", 1},
        {"\xF0\x9F\x98", R, 1},
        {"\xE0\x80\xAF", R + R + R, 3},  // E0 takes no 80: each byte on its own
        {"\xED\xA0\x80", R + R + R, 3},  // nor ED an A0 (a surrogate)
        {"\xC3\xC3\xA9", R + "\xC3\xA9", 1},
        {"\x80\x80", R + R, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        size_t replaced = 0;
        EXPECT_EQ(MakeValidUtf8(c.text, &replaced), c.mended);
        EXPECT_EQ(replaced, c.replaced);
    }
}

TEST(Utf8TextCut, CutsAtACharacterBoundary) {
    EXPECT_EQ(CutToCharacters("Mira", 10), "Mira");
    EXPECT_EQ(CutToCharacters("Mira", 2), "Mi");
    EXPECT_EQ(CutToCharacters("Ærø ñ", 3), "Ærø");
    EXPECT_EQ(CutToCharacters("⚽⚽⚽", 2), "⚽⚽");
    EXPECT_EQ(CutToCharacters("⚽⚽", 2), "⚽⚽");
    EXPECT_EQ(CountCharacters("Ærø ⚽"), 5u);
}

}  // namespace
}  // namespace tollavex
