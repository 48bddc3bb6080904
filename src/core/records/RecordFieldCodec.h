#pragma once

// Field readers and writers of the stored records for the streaming JSON codec. Texts and
// lists may be null, integers are strict, floats are never written as NaN or infinity,
// unknown keys are ignored and missing keys keep the field as it was.
//
// Reading takes what it can, field by field, and notes everything it changed or left out, so
// the caller can keep the file aside before it is written over: a number where a text belongs
// becomes its text, a text longer than MAX_TEXT_CHARACTERS is cut, a value that cannot be read
// keeps the field as it was, a list item that cannot be read is left out, and a key that comes
// twice is noted (the last copy wins, as in the tree path). Malformed JSON throws JsonError.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/json/JsonReader.h"
#include "storage/json/JsonWriter.h"

namespace tollavex::record_codec {

// Where a value sits in the file, made into text only when a note needs it. The one without a
// parent is the file itself.
struct FieldPath {
    const FieldPath* parent = nullptr;
    std::string_view key;  // empty for a list item
    std::size_t index = 0;

    FieldPath Member(std::string_view name) const { return {this, name, 0}; }
    FieldPath Item(std::size_t at) const { return {this, {}, at}; }
    // "customizedCards[2].overall"; empty for the file itself.
    std::string ToString() const;
};

// What reading changed or left out, in file order, each as "where: what".
class ReadNotes {
  public:
    void Add(const FieldPath& at, std::string_view what);
    const std::vector<std::string>& Notes() const { return notes; }
    std::vector<std::string> Take() && { return std::move(notes); }

  private:
    std::vector<std::string> notes;
};

// Each reader takes exactly one JSON value and answers whether it was taken; a value it
// refuses is passed over and noted ("…; not read"), and the field keeps what it held.
bool ReadText(JsonReader& reader, std::optional<std::string>& field, const FieldPath& at,
              ReadNotes& notes);
bool ReadInt64(JsonReader& reader, int64_t& field, const FieldPath& at, ReadNotes& notes);
bool ReadInt32(JsonReader& reader, int32_t& field, const FieldPath& at, ReadNotes& notes);
// Takes integers too, as doubles.
bool ReadFloat64(JsonReader& reader, double& field, const FieldPath& at, ReadNotes& notes);

// Passes over a value that is not of the `expected` kind and notes it.
bool Refuse(JsonReader& reader, JsonReader::ValueKind found, std::string_view expected,
            const FieldPath& at, ReadNotes& notes);

// Index of `key` in `keys`, or keys.size() for an unknown key. Tries `likely` first: files
// are written in key order.
std::size_t FindKey(std::span<const std::string_view> keys, std::string_view key,
                    std::size_t likely);

// Reads an object whose known keys are `keys` (at most 64); readField(index, path) reads the
// value of keys[index] like the readers above.
template <typename ReadField>
bool ReadObject(JsonReader& reader, std::span<const std::string_view> keys, const FieldPath& at,
                ReadNotes& notes, ReadField&& readField) {
    const JsonReader::ValueKind kind = reader.Peek();
    if (kind != JsonReader::ValueKind::Object)
        return Refuse(reader, kind, "an object", at, notes);
    uint64_t seen = 0;
    if (reader.BeginObject()) {
        std::size_t likely = 0;
        do {
            const std::size_t field = FindKey(keys, reader.ReadKey(), likely);
            if (field == keys.size()) {
                reader.SkipValue();
                continue;
            }
            const FieldPath path = at.Member(keys[field]);
            const uint64_t bit = uint64_t{1} << field;
            if (seen & bit)
                notes.Add(path, "appears more than once; the last one is kept");
            seen |= bit;
            readField(field, path);
            likely = field + 1;
        } while (reader.NextMember());
    }
    return true;
}

// Reads null (no list) or an array whose elements readElement(element, path) reads in place
// of a default-constructed T; an element it does not take is left out of the list.
template <typename T, typename ReadElement>
bool ReadList(JsonReader& reader, std::optional<std::vector<T>>& field, const FieldPath& at,
              ReadNotes& notes, ReadElement&& readElement) {
    const JsonReader::ValueKind kind = reader.Peek();
    if (kind == JsonReader::ValueKind::Null) {
        reader.ReadNull();
        field.reset();
        return true;
    }
    if (kind != JsonReader::ValueKind::Array)
        return Refuse(reader, kind, "an array or null", at, notes);
    std::vector<T>& list = field.emplace();
    if (reader.BeginArray()) {
        std::size_t index = 0;
        do {
            if (!readElement(list.emplace_back(), at.Item(index++)))
                list.pop_back();
        } while (reader.NextElement());
    }
    return true;
}

void WriteText(JsonWriter& writer, const std::optional<std::string>& text);
void WriteFloat64(JsonWriter& writer, double number);

template <typename T, typename WriteElement>
void WriteList(JsonWriter& writer, const std::optional<std::vector<T>>& list,
               WriteElement&& writeElement) {
    if (!list) {
        writer.Null();
        return;
    }
    writer.BeginArray();
    for (const T& element : *list)
        writeElement(writer, element);
    writer.EndArray();
}

}  // namespace tollavex::record_codec
