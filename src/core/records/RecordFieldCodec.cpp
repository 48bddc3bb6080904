#include "core/records/RecordFieldCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tollavex::record_codec {
namespace {

using ValueKind = JsonReader::ValueKind;

// A JSON integer in range, or a float with an exact whole value in range (some writers emit
// 3.0); a fraction or an out-of-range value would silently change the data.
template <typename Int>
bool ReadInteger(JsonReader& reader, Int& field, std::string& why) {
    using Limits = std::numeric_limits<Int>;
    const ValueKind kind = reader.Peek();
    if (kind != ValueKind::Number)
        return Refuse(reader, kind, "an integer", why);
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
    why = std::string(number.text) + " does not fit the field";
    return false;
}

}  // namespace

bool Refuse(JsonReader& reader, JsonReader::ValueKind found, std::string_view expected,
            std::string& why) {
    why = "expected " + std::string(expected) + ", got " + std::string(JsonReader::KindName(found));
    reader.SkipValue();
    return false;
}

bool ReadText(JsonReader& reader, std::optional<std::string>& field, std::string& why) {
    const ValueKind kind = reader.Peek();
    if (kind == ValueKind::Null) {
        reader.ReadNull();
        field.reset();
        return true;
    }
    if (kind != ValueKind::String)
        return Refuse(reader, kind, "a string or null", why);
    const std::string_view text = reader.ReadString();
    if (field)
        field->assign(text);
    else
        field.emplace(text);
    return true;
}

bool ReadInt64(JsonReader& reader, int64_t& field, std::string& why) {
    return ReadInteger(reader, field, why);
}

bool ReadInt32(JsonReader& reader, int32_t& field, std::string& why) {
    return ReadInteger(reader, field, why);
}

bool ReadFloat64(JsonReader& reader, double& field, std::string& why) {
    const ValueKind kind = reader.Peek();
    if (kind != ValueKind::Number)
        return Refuse(reader, kind, "a number", why);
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

void FieldRefusals::Refuse(std::size_t field, std::string why) {
    Forget(field);
    refused.emplace_back(field, std::move(why));
}

void FieldRefusals::Forget(std::size_t field) {
    std::erase_if(refused, [field](const auto& entry) { return entry.first == field; });
}

bool FieldRefusals::Take(std::string& why) {
    if (refused.empty())
        return true;
    why = std::move(refused.front().second);
    return false;
}

void WriteText(JsonWriter& writer, const std::optional<std::string>& text) {
    if (text)
        writer.String(*text);
    else
        writer.Null();
}

// JSON has no NaN or infinity: written as they are they would come out as null, which the
// reader refuses, making the whole file unreadable. Such a value is written as 0.0 instead.
void WriteFloat64(JsonWriter& writer, double number) {
    writer.Float(std::isfinite(number) ? number : 0.0);
}

}  // namespace tollavex::record_codec
