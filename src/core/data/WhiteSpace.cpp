#include "core/data/WhiteSpace.h"

#include <array>

namespace tollavex {

namespace {

bool IsAsciiWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The white-space code points beyond ASCII, as UTF-8.
constexpr std::array<std::string_view, 19> unicodeWhiteSpace = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003",
    "\u2004", "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A",
    "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

// The byte length of the white space `text` starts (fromEnd: ends) with; 0 when none.
size_t WhiteSpaceLength(std::string_view text, bool fromEnd) {
    if (text.empty())
        return 0;
    const char edge = fromEnd ? text.back() : text.front();
    if (IsAsciiWhiteSpace(edge))
        return 1;
    // The others are all multi-byte, so a row with plain ASCII at its edge skips the search.
    if (static_cast<unsigned char>(edge) < 0x80)
        return 0;
    auto matches = [&](std::string_view space) {
        return fromEnd ? text.ends_with(space) : text.starts_with(space);
    };
    for (std::string_view space : unicodeWhiteSpace)
        if (matches(space))
            return space.size();
    return 0;
}

}  // namespace

std::string_view TrimWhiteSpace(std::string_view text) {
    while (size_t n = WhiteSpaceLength(text, false))
        text.remove_prefix(n);
    while (size_t n = WhiteSpaceLength(text, true))
        text.remove_suffix(n);
    return text;
}

}  // namespace tollavex
