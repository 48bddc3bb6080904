#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tollavex {

// Text helpers. Texts are UTF-8; a "character" is a Unicode code point. Ill-formed UTF-8 is read
// as U+FFFD by the case-mapping and collation helpers (one replacement per ill-formed sequence).
//
// Collation ("invariant culture, diacritics ignored"): ICU's root collation at primary strength
// with the case level on. Accents and other marks do not count, letter case does:
// "Müller" equals "Muller", "müller" does not. What ICU's root collation counts as a diacritic is
// broader than combining marks: "Ł", "Ø" and "Đ" equal "L", "O" and "D"; "ß" equals "ss"; the
// ligature "ﬁ" equals "fi"; full-width "Ａ" equals "A".
//
// All functions are safe to call from any thread.
class StringUtils {
  public:
    StringUtils() = delete;

    // True when `text` is none or has length 0.
    static bool IsEmpty(const std::optional<std::string>& text);

    // `text` unchanged when empty; otherwise its first character upper-cased and the rest
    // lower-cased, by the rules of ICU's default locale (the device's language; "ß" upper-cases
    // to "SS", and in Turkish "i" to "İ").
    static std::string CapitalizeFirstLetter(std::string_view text);

    // `text` unchanged when empty; otherwise `text` cut at every single U+0020 blank, each piece
    // passed through CapitalizeFirstLetter, joined again with single blanks: runs of blanks and
    // leading or trailing blanks are kept.
    static std::string CapitalizeAllWordsBeforeSpace(std::string_view text);

    // `text` with its first occurrence of `search` (byte-exact) replaced by `replace`; unchanged
    // when `search` does not occur. An empty `search` occurs at the start, so `replace` is put
    // before the text.
    static std::string ReplaceFirst(std::string_view text, std::string_view search,
                                    std::string_view replace);

    // A copy of `input` with the character (code point) at `index` replaced by `newChar`. Throws
    // std::out_of_range when `index` is outside the text, std::invalid_argument when `newChar` is
    // no Unicode scalar value (a surrogate or above U+10FFFF).
    static std::string ReplaceAt(std::string_view input, int index, char32_t newChar);

    // True when `a` and `b` compare equal under the collation above.
    static bool AreEqualInvarianCulture(std::string_view a, std::string_view b);

    // True when `toCheck` occurs in `source` under the collation above. A `toCheck` that is empty
    // (or only of characters the collation ignores) occurs in every text.
    static bool ContainsInvariantCulture(std::string_view source, std::string_view toCheck);
};

}  // namespace tollavex
