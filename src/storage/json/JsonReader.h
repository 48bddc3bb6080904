#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tollavex {

// A JSON number as nlohmann's parser keeps it: a plain non-negative integer that fits 64
// bits unsigned, a negative one that fits 64 bits signed, or else a double (fractions,
// exponents and integers too large for either).
struct JsonNumber {
    enum class Kind { Unsigned, Signed, Float };

    Kind kind = Kind::Unsigned;
    uint64_t unsignedValue = 0;
    int64_t signedValue = 0;
    double floatValue = 0.0;
    std::string_view text;  // as written, for messages
};

// Reads JSON text front to back with no document tree, accepting exactly what nlohmann's
// parser accepts: an optional UTF-8 byte-order mark, RFC 8259 grammar, well-formed UTF-8
// in strings, no comments, numbers that do not overflow a double, and nothing but white space
// after the value (a NUL byte counts as the end, as there). Malformed text throws JsonError
// with the byte offset. Each value must be read, or skipped, exactly once and in order.
class JsonReader {
  public:
    enum class ValueKind { Object, Array, String, Number, True, False, Null };

    explicit JsonReader(std::string_view text);

    // The kind of the next value, without reading it.
    ValueKind Peek();

    // Reads '{'; false when the object is empty (its '}' is read too). Then, per member:
    // ReadKey(), the value, and NextMember(), which is false after the closing '}'.
    bool BeginObject();
    // The member name, valid until the next read.
    std::string_view ReadKey();
    bool NextMember();

    // The same for arrays, with NextElement() after each element.
    bool BeginArray();
    bool NextElement();

    // The unescaped string, valid until the next read.
    std::string_view ReadString();
    JsonNumber ReadNumber();
    bool ReadBoolean();
    void ReadNull();
    // Checks and passes over one value of any kind and depth, without recursion.
    void SkipValue();

    // Requires that nothing but white space follows the value just read.
    void Finish();

    static std::string_view KindName(ValueKind kind);

  private:
    [[noreturn]] void Fail(std::string_view problem) const;
    void SkipSpace();
    // Skips white space and reads `wanted`, or fails with `problem`.
    void Expect(char wanted, std::string_view problem);
    bool AtEnd() const { return at == end; }
    // An object or array: reads the opening bracket; false when it closes at once.
    bool Open(char open, char close, const char* expected);
    // After a member or element: true at a ',', false after the closing bracket.
    bool Next(char close, const char* expected);
    void ReadLiteral(std::string_view literal);
    std::string_view ReadEscapedString(const char* start);
    void ReadEscape();
    unsigned ReadHexQuad();

    const char* begin;
    const char* at;
    const char* end;
    std::string unescaped;  // strings with escapes are copied here
};

}  // namespace tollavex
