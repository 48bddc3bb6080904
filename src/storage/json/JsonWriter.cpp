#include "storage/json/JsonWriter.h"

#include <array>
#include <charconv>
#include <cmath>

#include <nlohmann/json.hpp>

#include "storage/text/Utf8Text.h"

namespace tollavex {
namespace {

constexpr std::size_t kIndentStep = 2;

// ASCII bytes copied into a string as they are: all printable ones but the quote and the
// backslash. Bytes from 0x80 on are copied as they are too, once their UTF-8 sequence checks.
constexpr std::array<bool, 256> MakeVerbatimBytes() {
    std::array<bool, 256> verbatim{};
    for (std::size_t byte = 0x20; byte < 0x80; ++byte)
        verbatim[byte] = byte != '"' && byte != '\\';
    return verbatim;
}

constexpr std::array<bool, 256> kVerbatim = MakeVerbatimBytes();

void AppendEscaped(std::string& text, unsigned char byte) {
    switch (byte) {
        case '"':
            text.append("\\\"");
            return;
        case '\\':
            text.append("\\\\");
            return;
        case '\b':
            text.append("\\b");
            return;
        case '\f':
            text.append("\\f");
            return;
        case '\n':
            text.append("\\n");
            return;
        case '\r':
            text.append("\\r");
            return;
        case '\t':
            text.append("\\t");
            return;
        default: {
            constexpr char kHex[] = "0123456789abcdef";
            const char escape[] = {'\\', 'u', '0', '0', kHex[byte >> 4], kHex[byte & 0xF]};
            text.append(escape, sizeof escape);
        }
    }
}

}  // namespace

JsonWriter::JsonWriter(bool pretty) : pretty(pretty) {
    levels.reserve(8);
}

void JsonWriter::NewLine() {
    text.push_back('\n');
    text.append(levels.size() * kIndentStep, ' ');
}

void JsonWriter::BeginItem() {
    Level& level = levels.back();
    if (level.hasItems)
        text.push_back(',');
    level.hasItems = true;
    if (pretty)
        NewLine();
}

void JsonWriter::BeforeValue() {
    if (!levels.empty() && levels.back().isArray)
        BeginItem();
}

void JsonWriter::Open(char bracket, bool isArray) {
    BeforeValue();
    text.push_back(bracket);
    levels.push_back({isArray, false});
}

void JsonWriter::Close(char bracket) {
    const bool hadItems = levels.back().hasItems;
    levels.pop_back();
    if (pretty && hadItems)
        NewLine();
    text.push_back(bracket);
}

void JsonWriter::BeginObject() {
    Open('{', false);
}
void JsonWriter::EndObject() {
    Close('}');
}
void JsonWriter::BeginArray() {
    Open('[', true);
}
void JsonWriter::EndArray() {
    Close(']');
}

void JsonWriter::Key(std::string_view key) {
    BeginItem();
    AppendQuoted(key);
    text.append(pretty ? ": " : ":");
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonWriter::AppendQuoted(std::string_view value) {
    text.push_back('"');
    const auto* const begin = reinterpret_cast<const unsigned char*>(value.data());
    const auto* const end = begin + value.size();
    const auto* at = begin;
    const auto* run = begin;
    while (at < end) {
        const unsigned char byte = *at;
        if (kVerbatim[byte]) {
            ++at;
            continue;
        }
        if (byte >= 0x80) {
            if (const std::size_t length = WellFormedUtf8Length(at, end)) {
                at += length;
                continue;
            }
            // A text that is not UTF-8 must not stop the save of everything else.
            text.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
            text.append(UTF8_REPLACEMENT_CHARACTER);
            ++replacedTexts;
            at += IllFormedUtf8Length(at, end);
            run = at;
            continue;
        }
        text.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
        AppendEscaped(text, byte);
        run = ++at;
    }
    text.append(reinterpret_cast<const char*>(run), static_cast<std::size_t>(at - run));
    text.push_back('"');
}

void JsonWriter::Null() {
    BeforeValue();
    text.append("null");
}

void JsonWriter::Integer(int64_t value) {
    BeforeValue();
    std::array<char, 24> digits;
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), static_cast<std::size_t>(result.ptr - digits.data()));
}

void JsonWriter::Float(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        text.append("null");
        return;
    }
    // nlohmann's own digit routine: std::to_chars gives the truly shortest
    // digits, which differ from these for about one value in a thousand.
    std::array<char, 64> digits;
    const char* const end =
        nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    text.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

}  // namespace tollavex
