#include "platform/render/text/MarkupLinks.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace tollavex {

namespace {

constexpr std::string_view LINK_SPAN = "<span underline=\"single\">";

bool IsNameEnd(char c) {
    return c == ' ' || c == '>' || c == '/' || c == '\t' || c == '\n' || c == '\r';
}

// The tag starting at `at` ('<') is <a ...> or </a>.
bool IsLinkOpen(std::string_view s, size_t at) {
    return s.substr(at, 2) == "<a" && at + 2 < s.size() && IsNameEnd(s[at + 2]);
}
bool IsLinkClose(std::string_view s, size_t at) {
    if (s.substr(at, 3) != "</a")
        return false;
    size_t i = at + 3;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    return i < s.size() && s[i] == '>';
}

// Bytes of the UTF-8 form of a code point.
int Utf8Length(uint32_t codePoint) {
    if (codePoint < 0x80)
        return 1;
    if (codePoint < 0x800)
        return 2;
    if (codePoint < 0x10000)
        return 3;
    return 4;
}

std::string Utf8Of(uint32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// The character an entity body ("amp", "#38", "#x26") stands for.
std::optional<uint32_t> EntityValue(std::string_view body) {
    if (body == "lt")
        return '<';
    if (body == "gt")
        return '>';
    if (body == "amp")
        return '&';
    if (body == "quot")
        return '"';
    if (body == "apos")
        return '\'';
    if (body.size() < 2 || body[0] != '#')
        return std::nullopt;
    const bool hex = body[1] == 'x' || body[1] == 'X';
    std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    uint32_t value = 0;
    for (char c : digits) {
        int digit;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
    }
    if (value == 0 || value > 0x10FFFF)
        return std::nullopt;
    return value;
}

// Text with its entities decoded (an attribute value).
std::string Decoded(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const size_t semicolon = text.find(';', i);
            if (semicolon != std::string_view::npos) {
                if (auto value = EntityValue(text.substr(i + 1, semicolon - i - 1))) {
                    out += Utf8Of(*value);
                    i = semicolon;
                    continue;
                }
            }
        }
        out += text[i];
    }
    return out;
}

// The href attribute's value of the tag text between "<a" and ">".
std::string HrefOf(std::string_view attributes) {
    size_t i = 0;
    while (i < attributes.size()) {
        while (i < attributes.size() && !(std::isalpha(static_cast<unsigned char>(attributes[i]))))
            ++i;
        const size_t nameStart = i;
        while (i < attributes.size() && attributes[i] != '=' && attributes[i] != ' ')
            ++i;
        const std::string_view name = attributes.substr(nameStart, i - nameStart);
        while (i < attributes.size() && attributes[i] == ' ')
            ++i;
        if (i >= attributes.size() || attributes[i] != '=')
            continue;
        ++i;
        while (i < attributes.size() && attributes[i] == ' ')
            ++i;
        if (i >= attributes.size() || (attributes[i] != '"' && attributes[i] != '\''))
            return {};
        const char quote = attributes[i++];
        const size_t valueEnd = attributes.find(quote, i);
        if (valueEnd == std::string_view::npos)
            return {};
        if (name == "href")
            return Decoded(attributes.substr(i, valueEnd - i));
        i = valueEnd + 1;
    }
    return {};
}

// The end of the tag starting at `at`, past quoted values; npos when it never closes.
size_t TagEnd(std::string_view s, size_t at) {
    char quote = 0;
    for (size_t i = at + 1; i < s.size(); ++i) {
        if (quote) {
            if (s[i] == quote)
                quote = 0;
        } else if (s[i] == '"' || s[i] == '\'') {
            quote = s[i];
        } else if (s[i] == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::string MarkupLinks::ToPangoMarkup(std::string_view markup) {
    if (markup.find("<a") == std::string_view::npos)
        return std::string(markup);
    std::string out;
    out.reserve(markup.size());
    for (size_t i = 0; i < markup.size(); ++i) {
        if (markup[i] == '<' && (IsLinkOpen(markup, i) || IsLinkClose(markup, i))) {
            const size_t end = TagEnd(markup, i);
            if (end != std::string_view::npos) {
                out += IsLinkOpen(markup, i) ? std::string(LINK_SPAN) : std::string("</span>");
                i = end;
                continue;
            }
        }
        out += markup[i];
    }
    return out;
}

std::vector<MarkupLink> MarkupLinks::Find(std::string_view markup) {
    std::vector<MarkupLink> links;
    std::optional<MarkupLink> open;
    int plain = 0;
    for (size_t i = 0; i < markup.size();) {
        const char c = markup[i];
        if (c == '<') {
            const size_t end = TagEnd(markup, i);
            if (end == std::string_view::npos)
                break;
            if (IsLinkOpen(markup, i)) {
                open = MarkupLink{plain, plain, HrefOf(markup.substr(i + 2, end - i - 2))};
            } else if (IsLinkClose(markup, i) && open) {
                open->end = plain;
                links.push_back(std::move(*open));
                open.reset();
            }
            i = end + 1;
        } else if (c == '&') {
            const size_t semicolon = markup.find(';', i);
            std::optional<uint32_t> value;
            if (semicolon != std::string_view::npos)
                value = EntityValue(markup.substr(i + 1, semicolon - i - 1));
            if (!value)
                break;
            plain += Utf8Length(*value);
            i = semicolon + 1;
        } else {
            ++plain;
            ++i;
        }
    }
    return links;
}

}  // namespace tollavex
