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

// What a lead byte (0x80 or above) asks of the bytes after it: the sequence's length and the
// range its second byte must lie in (which rules out overlong forms, surrogates and values
// past U+10FFFF); length 0 for a byte that leads no sequence.
struct Utf8Lead {
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
};

inline Utf8Lead LeadOf(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead >= 0xE0 && lead <= 0xEF)
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    if (lead >= 0xF0 && lead <= 0xF4)
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    return {};
}

// Length of the well-formed UTF-8 sequence whose lead byte (0x80 or above) is at `at`, or 0
// when the bytes there are ill-formed or cut short by `end`, so the JSON reader and writer
// refuse exactly what nlohmann's parser and dump() refuse.
inline std::size_t WellFormedUtf8Length(const unsigned char* at, const unsigned char* end) {
    const Utf8Lead lead = LeadOf(*at);
    if (lead.length == 0 || static_cast<std::size_t>(end - at) < lead.length)
        return 0;
    if (at[1] < lead.secondLow || at[1] > lead.secondHigh)
        return 0;
    for (std::size_t i = 2; i < lead.length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF)
            return 0;
    }
    return lead.length;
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
