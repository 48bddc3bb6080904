#include "storage/json/JsonReader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "storage/json/JsonError.h"
#include "storage/text/Utf8Text.h"

namespace tollavex {
namespace {

// Bytes that stand for themselves inside a string: printable ASCII but the quote and the
// backslash. Everything else needs a closer look.
constexpr std::array<bool, 256> MakePlainBytes() {
    std::array<bool, 256> plain{};
    for (std::size_t byte = 0x20; byte < 0x80; ++byte)
        plain[byte] = byte != '"' && byte != '\\';
    return plain;
}

constexpr std::array<bool, 256> kPlain = MakePlainBytes();

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

void AppendUtf8(std::string& text, uint32_t codePoint) {
    if (codePoint < 0x80) {
        text.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        text.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        text.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        text.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        text.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

// For a well-formed number std::from_chars found out of range: true when its magnitude is at
// least 1 (so it is past the largest double), false when it is below 1 (so it underflowed).
bool IsTooLarge(std::string_view number) {
    std::size_t i = number.front() == '-' ? 1 : 0;
    const std::size_t integerStart = i;
    while (i < number.size() && IsDigit(number[i]))
        ++i;
    const std::size_t integerDigits = i - integerStart;
    // Decimal exponent of the first significant digit, kept within a range that cannot overflow.
    constexpr int64_t kBound = int64_t{1} << 40;
    int64_t leadExponent = 0;
    if (number[integerStart] != '0') {
        leadExponent = static_cast<int64_t>(std::min<std::size_t>(integerDigits, kBound)) - 1;
    } else {
        int64_t zeros = 0;
        if (i < number.size() && number[i] == '.') {
            ++i;
            while (i < number.size() && number[i] == '0') {
                ++i;
                zeros = std::min(zeros + 1, kBound);
            }
        }
        leadExponent = -zeros - 1;
    }
    while (i < number.size() && number[i] != 'e' && number[i] != 'E')
        ++i;
    int64_t exponent = 0;
    if (i < number.size()) {
        ++i;
        const bool negativeExponent = number[i] == '-';
        if (number[i] == '+' || number[i] == '-')
            ++i;
        for (; i < number.size(); ++i)
            exponent = std::min(exponent * 10 + (number[i] - '0'), kBound);
        if (negativeExponent)
            exponent = -exponent;
    }
    return leadExponent + exponent >= 0;
}

}  // namespace

JsonReader::JsonReader(std::string_view text)
    : begin(text.data()), at(text.data()), end(text.data() + text.size()) {
    if (!AtEnd() && static_cast<unsigned char>(*at) == 0xEF) {
        if (end - at < 3 || static_cast<unsigned char>(at[1]) != 0xBB ||
            static_cast<unsigned char>(at[2]) != 0xBF) {
            Fail("broken byte-order mark");
        }
        at += 3;
    }
}

void JsonReader::Fail(std::string_view problem) const {
    throw JsonError("JSON syntax error at byte " + std::to_string(at - begin) + ": " +
                    std::string(problem));
}

void JsonReader::SkipSpace() {
    while (at < end && IsSpace(*at))
        ++at;
}

void JsonReader::Expect(char wanted, std::string_view problem) {
    SkipSpace();
    if (AtEnd() || *at != wanted)
        Fail(problem);
    ++at;
}

JsonReader::ValueKind JsonReader::Peek() {
    SkipSpace();
    // nlohmann's parser takes a NUL byte for the end of the text.
    if (AtEnd() || *at == '\0')
        Fail("unexpected end of the text");
    switch (*at) {
        case '{':
            return ValueKind::Object;
        case '[':
            return ValueKind::Array;
        case '"':
            return ValueKind::String;
        case 't':
            return ValueKind::True;
        case 'f':
            return ValueKind::False;
        case 'n':
            return ValueKind::Null;
        default:
            if (*at == '-' || IsDigit(*at))
                return ValueKind::Number;
            Fail("expected a value");
    }
}

std::string_view JsonReader::KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::Object:
            return "object";
        case ValueKind::Array:
            return "array";
        case ValueKind::String:
            return "string";
        case ValueKind::Number:
            return "number";
        case ValueKind::True:
        case ValueKind::False:
            return "boolean";
        case ValueKind::Null:
            return "null";
    }
    return "value";
}

bool JsonReader::BeginObject() {
    return Open('{', '}', "expected '{'");
}

std::string_view JsonReader::ReadKey() {
    SkipSpace();
    if (AtEnd() || *at != '"')
        Fail("expected a member name");
    const std::string_view key = ReadString();
    Expect(':', "expected ':' after a member name");
    return key;
}

bool JsonReader::NextMember() {
    return Next('}', "expected ',' or '}'");
}

bool JsonReader::BeginArray() {
    return Open('[', ']', "expected '['");
}

bool JsonReader::NextElement() {
    return Next(']', "expected ',' or ']'");
}

bool JsonReader::Open(char open, char close, const char* expected) {
    Expect(open, expected);
    SkipSpace();
    if (!AtEnd() && *at == close) {
        ++at;
        return false;
    }
    return true;
}

bool JsonReader::Next(char close, const char* expected) {
    SkipSpace();
    if (!AtEnd() && *at == ',') {
        ++at;
        return true;
    }
    Expect(close, expected);
    return false;
}

std::string_view JsonReader::ReadString() {
    Expect('"', "expected a string");
    const char* const start = at;
    while (true) {
        if (AtEnd())
            Fail("missing closing quote");
        const auto byte = static_cast<unsigned char>(*at);
        if (kPlain[byte]) {
            ++at;
        } else if (byte == '"') {
            return std::string_view(start, static_cast<std::size_t>(at++ - start));
        } else if (byte == '\\') {
            return ReadEscapedString(start);
        } else if (byte < 0x20) {
            Fail("control character in a string");
        } else {
            const std::size_t length =
                WellFormedUtf8Length(reinterpret_cast<const unsigned char*>(at),
                                     reinterpret_cast<const unsigned char*>(end));
            if (length == 0)
                Fail("ill-formed UTF-8 in a string");
            at += length;
        }
    }
}

// The slow path, from the first backslash on: the string is rebuilt in `unescaped`.
std::string_view JsonReader::ReadEscapedString(const char* start) {
    unescaped.assign(start, at);
    while (true) {
        if (AtEnd())
            Fail("missing closing quote");
        const char* const run = at;
        while (at < end && kPlain[static_cast<unsigned char>(*at)])
            ++at;
        unescaped.append(run, at);
        if (AtEnd())
            continue;
        const auto byte = static_cast<unsigned char>(*at);
        if (byte == '"') {
            ++at;
            return unescaped;
        }
        if (byte == '\\') {
            ReadEscape();
        } else if (byte < 0x20) {
            Fail("control character in a string");
        } else {
            const std::size_t length =
                WellFormedUtf8Length(reinterpret_cast<const unsigned char*>(at),
                                     reinterpret_cast<const unsigned char*>(end));
            if (length == 0)
                Fail("ill-formed UTF-8 in a string");
            unescaped.append(at, length);
            at += length;
        }
    }
}

void JsonReader::ReadEscape() {
    ++at;  // the backslash
    if (AtEnd())
        Fail("missing closing quote");
    switch (*at++) {
        case '"':
            unescaped.push_back('"');
            return;
        case '\\':
            unescaped.push_back('\\');
            return;
        case '/':
            unescaped.push_back('/');
            return;
        case 'b':
            unescaped.push_back('\b');
            return;
        case 'f':
            unescaped.push_back('\f');
            return;
        case 'n':
            unescaped.push_back('\n');
            return;
        case 'r':
            unescaped.push_back('\r');
            return;
        case 't':
            unescaped.push_back('\t');
            return;
        case 'u':
            break;
        default:
            --at;
            Fail("unknown escape");
    }
    uint32_t codePoint = ReadHexQuad();
    if (codePoint >= 0xD800 && codePoint <= 0xDBFF) {
        if (end - at < 2 || at[0] != '\\' || at[1] != 'u')
            Fail("high surrogate without a low one");
        at += 2;
        const uint32_t low = ReadHexQuad();
        if (low < 0xDC00 || low > 0xDFFF)
            Fail("high surrogate without a low one");
        codePoint = 0x10000 + ((codePoint - 0xD800) << 10) + (low - 0xDC00);
    } else if (codePoint >= 0xDC00 && codePoint <= 0xDFFF) {
        Fail("low surrogate without a high one");
    }
    AppendUtf8(unescaped, codePoint);
}

unsigned JsonReader::ReadHexQuad() {
    unsigned value = 0;
    for (int digit = 0; digit < 4; ++digit, ++at) {
        if (AtEnd())
            Fail("\\u needs four hex digits");
        const char c = *at;
        unsigned nibble = 0;
        if (c >= '0' && c <= '9')
            nibble = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            nibble = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            nibble = static_cast<unsigned>(c - 'A' + 10);
        else
            Fail("\\u needs four hex digits");
        value = (value << 4) | nibble;
    }
    return value;
}

JsonNumber JsonReader::ReadNumber() {
    SkipSpace();
    const char* const start = at;
    const bool negative = !AtEnd() && *at == '-';
    if (negative)
        ++at;
    if (AtEnd() || !IsDigit(*at))
        Fail("expected a digit");
    if (*at == '0') {
        ++at;
    } else {
        while (at < end && IsDigit(*at))
            ++at;
    }
    bool integral = true;
    if (at < end && *at == '.') {
        integral = false;
        ++at;
        if (AtEnd() || !IsDigit(*at))
            Fail("expected a digit after '.'");
        while (at < end && IsDigit(*at))
            ++at;
    }
    if (at < end && (*at == 'e' || *at == 'E')) {
        integral = false;
        ++at;
        if (at < end && (*at == '+' || *at == '-'))
            ++at;
        if (AtEnd() || !IsDigit(*at))
            Fail("expected a digit in the exponent");
        while (at < end && IsDigit(*at))
            ++at;
    }

    JsonNumber number;
    number.text = std::string_view(start, static_cast<std::size_t>(at - start));
    // Integers too large for 64 bits become doubles, as in nlohmann's parser.
    if (integral && !negative) {
        if (std::from_chars(start, at, number.unsignedValue).ec == std::errc()) {
            number.kind = JsonNumber::Kind::Unsigned;
            return number;
        }
    } else if (integral) {
        if (std::from_chars(start, at, number.signedValue).ec == std::errc()) {
            number.kind = JsonNumber::Kind::Signed;
            return number;
        }
    }
    number.kind = JsonNumber::Kind::Float;
    const auto result = std::from_chars(start, at, number.floatValue);
    if (result.ec == std::errc::result_out_of_range) {
        // Out of range is either past the largest double, which nlohmann's parser refuses,
        // or too close to zero, which it reads as zero.
        if (IsTooLarge(number.text))
            Fail("number too large for a double");
        number.floatValue = negative ? -0.0 : 0.0;
    } else if (result.ec != std::errc() || result.ptr != at) {
        Fail("unreadable number");
    }
    return number;
}

bool JsonReader::ReadBoolean() {
    SkipSpace();
    if (!AtEnd() && *at == 't') {
        ReadLiteral("true");
        return true;
    }
    if (AtEnd() || *at != 'f')
        Fail("expected true or false");
    ReadLiteral("false");
    return false;
}

void JsonReader::ReadNull() {
    SkipSpace();
    if (AtEnd() || *at != 'n')
        Fail("expected null");
    ReadLiteral("null");
}

void JsonReader::ReadLiteral(std::string_view literal) {
    if (static_cast<std::size_t>(end - at) < literal.size() ||
        std::memcmp(at, literal.data(), literal.size()) != 0) {
        Fail("unknown word");
    }
    at += literal.size();
}

void JsonReader::SkipValue() {
    std::vector<bool> openObjects;  // one entry per open container: true for an object
    while (true) {
        switch (Peek()) {
            case ValueKind::Object:
                if (BeginObject()) {
                    openObjects.push_back(true);
                    ReadKey();
                    continue;
                }
                break;
            case ValueKind::Array:
                if (BeginArray()) {
                    openObjects.push_back(false);
                    continue;
                }
                break;
            case ValueKind::String:
                ReadString();
                break;
            case ValueKind::Number:
                ReadNumber();
                break;
            case ValueKind::True:
            case ValueKind::False:
                ReadBoolean();
                break;
            case ValueKind::Null:
                ReadNull();
                break;
        }
        // A value is complete: close the containers that end after it.
        while (!openObjects.empty()) {
            const bool inObject = openObjects.back();
            if (inObject ? NextMember() : NextElement()) {
                if (inObject)
                    ReadKey();
                break;
            }
            openObjects.pop_back();
        }
        if (openObjects.empty())
            return;
    }
}

void JsonReader::Finish() {
    SkipSpace();
    if (!AtEnd() && *at != '\0')
        Fail("text after the end of the value");
}

}  // namespace tollavex
