#pragma once

// Field readers and writers of the stored records for the streaming JSON codec, with the rules
// of RecordJson.h: texts and lists may be null, integers are strict, floats are never written
// as NaN or infinity, unknown keys are ignored and missing keys keep the field as it was.
//
// Every reader takes exactly one JSON value. A value of the wrong type or range does not throw:
// the reader passes over it, puts the reason in `why` and returns false, because a later copy
// of the same key replaces it (the last of duplicate keys wins, as in the tree path) and the
// record is only refused when the last copy is. Malformed JSON throws JsonError at once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/json/JsonReader.h"
#include "storage/json/JsonWriter.h"

namespace tollavex::record_codec {

bool ReadText(JsonReader& reader, std::optional<std::string>& field, std::string& why);
bool ReadInt64(JsonReader& reader, int64_t& field, std::string& why);
bool ReadInt32(JsonReader& reader, int32_t& field, std::string& why);
// Takes integers too, as doubles.
bool ReadFloat64(JsonReader& reader, double& field, std::string& why);

// Passes over a value that is not of the `expected` kind and says why it was refused.
bool Refuse(JsonReader& reader, JsonReader::ValueKind found, std::string_view expected,
            std::string& why);

// Index of `key` in `keys`, or keys.size() for an unknown key. Tries `likely` first: files
// are written in key order.
std::size_t FindKey(std::span<const std::string_view> keys, std::string_view key,
                    std::size_t likely);

// The fields of one object whose last value so far was refused.
class FieldRefusals {
  public:
    void Refuse(std::size_t field, std::string why);
    void Accept(std::size_t field) {
        if (!refused.empty())
            Forget(field);
    }
    // False, with the reason for the first field still refused in `why`, when there is one.
    bool Take(std::string& why);

  private:
    void Forget(std::size_t field);

    std::vector<std::pair<std::size_t, std::string>> refused;
};

// Reads an object whose known keys are `keys`; readField(index, why) reads the value of
// keys[index] like the readers above.
template <typename ReadField>
bool ReadObject(JsonReader& reader, std::span<const std::string_view> keys, ReadField&& readField,
                std::string& why) {
    const JsonReader::ValueKind kind = reader.Peek();
    if (kind != JsonReader::ValueKind::Object)
        return Refuse(reader, kind, "an object", why);
    FieldRefusals refusals;
    if (reader.BeginObject()) {
        std::size_t likely = 0;
        do {
            const std::size_t field = FindKey(keys, reader.ReadKey(), likely);
            if (field == keys.size()) {
                reader.SkipValue();
                continue;
            }
            std::string fieldWhy;
            if (readField(field, fieldWhy))
                refusals.Accept(field);
            else
                refusals.Refuse(field, std::string(keys[field]) + ": " + fieldWhy);
            likely = field + 1;
        } while (reader.NextMember());
    }
    return refusals.Take(why);
}

// Reads null (no list) or an array whose elements readElement(element, why) reads in place
// of a default-constructed T.
template <typename T, typename ReadElement>
bool ReadList(JsonReader& reader, std::optional<std::vector<T>>& field, ReadElement&& readElement,
              std::string& why) {
    const JsonReader::ValueKind kind = reader.Peek();
    if (kind == JsonReader::ValueKind::Null) {
        reader.ReadNull();
        field.reset();
        return true;
    }
    if (kind != JsonReader::ValueKind::Array)
        return Refuse(reader, kind, "an array or null", why);
    std::vector<T>& list = field.emplace();
    bool allTaken = true;
    if (reader.BeginArray()) {
        do {
            std::string elementWhy;
            if (!readElement(list.emplace_back(), elementWhy) && allTaken) {
                allTaken = false;
                why = "item " + std::to_string(list.size() - 1) + ": " + elementWhy;
            }
        } while (reader.NextElement());
    }
    return allTaken;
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
