#include "core/records/RecordFieldCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/records/StoredText.h"
#include "storage/text/Utf8Text.h"

namespace tollavex::record_codec {
namespace {

using ValueKind = JsonReader::ValueKind;

// A JSON integer in range, or a float with an exact whole value in range (some writers emit
// 3.0); a fraction or an out-of-range value would silently change the data.
template <typename Int>
bool ReadInteger(JsonReader& reader, Int& field, const FieldPath& at, ReadNotes& notes) {
    using Limits = std::numeric_limits<Int>;
    const ValueKind kind = reader.Peek();
    if (kind != ValueKind::Number)
        return Refuse(reader, kind, "an integer", at, notes);
    const JsonNumber number = reader.ReadNumber();
    switch (number.kind) {
        case JsonNumber::Kind::Unsigned:
            if (number.unsignedValue <= static_cast<uint64_t>(Limits::max())) {
                field = static_cast<Int>(number.unsignedValue);
                return true;
            }
            break;
        case JsonNumber::Kind::Signed:
            if (number.signedValue >= Limits::min() && number.signedValue <= Limits::max()) {
                field = static_cast<Int>(number.signedValue);
                return true;
            }
            break;
        case JsonNumber::Kind::Float: {
            const double value = number.floatValue;
            // Limits::max() + 1 is a power of two, exactly representable as a double.
            const double upperExclusive = -static_cast<double>(Limits::min());
            if (std::trunc(value) == value && value >= static_cast<double>(Limits::min()) &&
                value < upperExclusive) {
                field = static_cast<Int>(value);
                return true;
            }
            break;
        }
    }
    notes.Add(at, std::string(number.text) + " does not fit the field; not read");
    return false;
}

void StoreText(std::optional<std::string>& field, std::string_view text) {
    if (field)
        field->assign(text);
    else
        field.emplace(text);
}

}  // namespace

std::string FieldPath::ToString() const {
    if (!parent)
        return {};
    std::string text = parent->ToString();
    if (key.empty()) {
        text += "[" + std::to_string(index) + "]";
    } else {
        if (!text.empty())
            text += ".";
        text += key;
    }
    return text;
}

void ReadNotes::Add(const FieldPath& at, std::string_view what) {
    std::string where = at.ToString();
    notes.push_back(where.empty() ? std::string(what) : where + ": " + std::string(what));
}

bool Refuse(JsonReader& reader, JsonReader::ValueKind found, std::string_view expected,
            const FieldPath& at, ReadNotes& notes) {
    notes.Add(at, "expected " + std::string(expected) + ", got " +
                      std::string(JsonReader::KindName(found)) + "; not read");
    reader.SkipValue();
    return false;
}

bool ReadText(JsonReader& reader, std::optional<std::string>& field, const FieldPath& at,
              ReadNotes& notes) {
    const ValueKind kind = reader.Peek();
    if (kind == ValueKind::Null) {
        reader.ReadNull();
        field.reset();
        return true;
    }
    std::string_view text;
    if (kind == ValueKind::Number) {
        // A rating typed as a number by hand ("overall": 99) is still the text it shows.
        text = reader.ReadNumber().text;
        notes.Add(at, "a number where a text belongs; read as its text");
    } else if (kind == ValueKind::String) {
        text = reader.ReadString();
    } else {
        return Refuse(reader, kind, "a string or null", at, notes);
    }
    const std::string_view kept = CutToCharacters(text, MAX_TEXT_CHARACTERS);
    if (kept.size() != text.size())
        notes.Add(at, std::to_string(CountCharacters(text)) + " characters, cut to " +
                          std::to_string(MAX_TEXT_CHARACTERS));
    StoreText(field, kept);
    return true;
}

bool ReadInt64(JsonReader& reader, int64_t& field, const FieldPath& at, ReadNotes& notes) {
    return ReadInteger(reader, field, at, notes);
}

bool ReadInt32(JsonReader& reader, int32_t& field, const FieldPath& at, ReadNotes& notes) {
    return ReadInteger(reader, field, at, notes);
}

bool ReadFloat64(JsonReader& reader, double& field, const FieldPath& at, ReadNotes& notes) {
    const ValueKind kind = reader.Peek();
    if (kind != ValueKind::Number)
        return Refuse(reader, kind, "a number", at, notes);
    const JsonNumber number = reader.ReadNumber();
    switch (number.kind) {
        case JsonNumber::Kind::Unsigned:
            field = static_cast<double>(number.unsignedValue);
            break;
        case JsonNumber::Kind::Signed:
            field = static_cast<double>(number.signedValue);
            break;
        case JsonNumber::Kind::Float:
            field = number.floatValue;
            break;
    }
    return true;
}

std::size_t FindKey(std::span<const std::string_view> keys, std::string_view key,
                    std::size_t likely) {
    if (likely < keys.size() && keys[likely] == key)
        return likely;
    return static_cast<std::size_t>(std::find(keys.begin(), keys.end(), key) - keys.begin());
}

void WriteText(JsonWriter& writer, const std::optional<std::string>& text) {
    if (text)
        writer.String(*text);
    else
        writer.Null();
}

// JSON has no NaN or infinity: written as they are they would come out as null, which the
// reader refuses. Such a value is written as 0.0 instead.
void WriteFloat64(JsonWriter& writer, double number) {
    writer.Float(std::isfinite(number) ? number : 0.0);
}

}  // namespace tollavex::record_codec
