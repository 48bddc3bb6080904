#include "storage/text/Utf8Text.h"

#include <cstdint>
#include <cstring>

namespace tollavex {

namespace {

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

std::size_t IllFormedUtf8Length(const unsigned char* at, const unsigned char* end) {
    const Utf8Lead lead = LeadOf(*at);
    if (lead.length == 0)
        return 1;
    // The lead and as many fitting bytes after it as there are before the sequence breaks.
    std::size_t taken = 1;
    if (at + taken < end && at[taken] >= lead.secondLow && at[taken] <= lead.secondHigh) {
        ++taken;
        while (taken < lead.length && at + taken < end && IsContinuation(at[taken]))
            ++taken;
    }
    return taken;
}

bool IsWellFormedUtf8(std::string_view text) {
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    while (at < end) {
        // The reference tables are megabytes of mostly ASCII: eight bytes a step through it.
        if (end - at >= 8) {
            uint64_t word;
            std::memcpy(&word, at, sizeof(word));
            if ((word & 0x8080808080808080ULL) == 0) {
                at += 8;
                continue;
            }
        }
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = WellFormedUtf8Length(at, end);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

namespace {

// Calls replacedAt(offset in the result) for each replacement.
template <typename OnReplaced>
std::string Mend(std::string_view text, OnReplaced&& replacedAt) {
    std::string out;
    out.reserve(text.size());
    const auto* const begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = begin + text.size();
    const auto* at = begin;
    const auto* run = begin;
    while (at < end) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        if (const std::size_t length = WellFormedUtf8Length(at, end)) {
            at += length;
            continue;
        }
        out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
        replacedAt(out.size());
        out.append(UTF8_REPLACEMENT_CHARACTER);
        at += IllFormedUtf8Length(at, end);
        run = at;
    }
    out.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
    return out;
}

}  // namespace

std::string MakeValidUtf8(std::string_view text, std::size_t* replaced) {
    std::size_t count = 0;
    std::string out = Mend(text, [&count](std::size_t) { ++count; });
    if (replaced)
        *replaced = count;
    return out;
}

std::string MakeValidUtf8(std::string_view text, std::vector<std::size_t>& replacedAt) {
    replacedAt.clear();
    return Mend(text, [&replacedAt](std::size_t at) { replacedAt.push_back(at); });
}

std::size_t CountCharacters(std::string_view text) {
    std::size_t count = 0;
    for (const char byte : text)
        count += !IsContinuation(static_cast<unsigned char>(byte));
    return count;
}

std::string_view CutToCharacters(std::string_view text, std::size_t maxCharacters) {
    // A character is at least one byte, so a text no longer in bytes is short enough.
    if (text.size() <= maxCharacters)
        return text;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (IsContinuation(static_cast<unsigned char>(text[at])))
            continue;
        if (characters == maxCharacters)
            return text.substr(0, at);
        ++characters;
    }
    return text;
}

}  // namespace tollavex
