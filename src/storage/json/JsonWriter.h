#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tollavex {

// Writes JSON straight into one string, byte for byte as nlohmann's dump() writes the same
// value: compact, or indented by two spaces per level with "key": value members and LF
// line ends; empty containers as {} and []. The caller brackets the values correctly; a
// member value follows its Key().
class JsonWriter {
  public:
    explicit JsonWriter(bool pretty);

    void Reserve(std::size_t bytes) { text.reserve(bytes); }

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    // Bytes of `value` that are not UTF-8 are written as U+FFFD, as dump() with the replace
    // error handler writes them, and counted.
    void String(std::string_view value);
    void Null();
    void Integer(int64_t value);
    // The shortest digits nlohmann's dump() picks (not always the shortest overall), with
    // ".0" on whole values and exponents like 1e+20; null for NaN and infinities, as there.
    void Float(double value);

    std::string TakeText() && { return std::move(text); }
    // How many stretches of keys and texts that were not UTF-8 were written as U+FFFD.
    std::size_t ReplacedTexts() const { return replacedTexts; }

  private:
    struct Level {
        bool isArray;
        bool hasItems;
    };

    // Separator and line break before the next array element or object member.
    void BeginItem();
    void BeforeValue();
    void Open(char bracket, bool isArray);
    void Close(char bracket);
    void NewLine();
    // `value` in quotes, escaped as nlohmann's dump() escapes it.
    void AppendQuoted(std::string_view value);

    std::string text;
    std::vector<Level> levels;
    bool pretty;
    std::size_t replacedTexts = 0;
};

}  // namespace tollavex
