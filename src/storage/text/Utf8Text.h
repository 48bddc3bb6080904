#pragma once

// UTF-8 checks and repairs for texts that come from files, tables and the network: the JSON
// reader and writer, the cloud record's codec and the reference tables all judge and mend
// text here, so every door lets in the same texts.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// U+FFFD, which stands in for bytes that are not UTF-8.
inline constexpr std::string_view UTF8_REPLACEMENT_CHARACTER = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence whose lead byte (0x80 or above) is at `at`, or 0
// when the bytes there are ill-formed or cut short by `end`. Overlong forms, surrogates and
// values past U+10FFFF are ill-formed, so the JSON reader and writer refuse exactly what
// nlohmann's parser and dump() refuse.
inline std::size_t WellFormedUtf8Length(const unsigned char* at, const unsigned char* end) {
    const unsigned char lead = *at;
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            secondLow = 0xA0;
        else if (lead == 0xED)
            secondHigh = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            secondLow = 0x90;
        else if (lead == 0xF4)
            secondHigh = 0x8F;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - at) < length)
        return 0;
    if (at[1] < secondLow || at[1] > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    }
    return length;
}

// How many bytes from `at` one U+FFFD replaces, where WellFormedUtf8Length found no sequence:
// the longest start of a well-formed sequence there, at least one byte (the rule Unicode
// recommends, which nlohmann's dump() also follows when it replaces).
std::size_t IllFormedUtf8Length(const unsigned char* at, const unsigned char* end);

// True when `text` is well-formed UTF-8.
bool IsWellFormedUtf8(std::string_view text);

// `text` with each ill-formed stretch replaced by U+FFFD; `replaced`, when given, is set to how
// many replacements were made.
std::string MakeValidUtf8(std::string_view text, std::size_t* replaced = nullptr);
// The same, giving where each replacement starts in the mended text, in order.
std::string MakeValidUtf8(std::string_view text, std::vector<std::size_t>& replacedAt);

// The number of characters (code points) of well-formed `text`.
std::size_t CountCharacters(std::string_view text);

// The first `maxCharacters` characters of well-formed `text` (all of it when shorter); never
// ends inside a character.
std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters);

}  // namespace tollavex
