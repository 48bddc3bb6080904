#include "platform/services/gameservices/PlayerName.h"

#include <algorithm>

namespace tollavex {

std::optional<std::string> ToPlayerName(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    const auto control = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    };
    if (text.empty() || std::any_of(text.begin(), text.end(), control))
        return std::nullopt;
    // Characters are counted by their lead bytes.
    const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    });
    if (characters > MAX_PLAYER_NAME_CHARACTERS)
        return std::nullopt;
    return std::string(text);
}

}  // namespace tollavex
