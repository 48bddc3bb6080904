#pragma once

// Field readers and writers shared by the stored records. Reading is strict about JSON types
// (a number is never taken for a text, a boolean never for a number) so a damaged file fails
// loudly instead of loading wrong values; a missing key leaves the field as it was.

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tollavex {

using RecordJson = nlohmann::ordered_json;

namespace record_json {

[[noreturn]] inline void ThrowWrongType(const RecordJson& value, std::string_view key,
                                        std::string_view expected) {
    throw RecordJson::type_error::create(
        302,
        std::string(key) + ": expected " + std::string(expected) + ", got " + value.type_name(),
        &value);
}

inline RecordJson TextToJson(const std::optional<std::string>& text) {
    return text ? RecordJson(*text) : RecordJson(nullptr);
}

inline std::optional<std::string> TextFromJson(const RecordJson& value, std::string_view key) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        ThrowWrongType(value, key, "a string or null");
    return value.get<std::string>();
}

// An integer field takes a JSON integer in range, or a float with an exact integral value
// (some writers emit 3.0); a fraction or an out-of-range value would silently change the data.
template <typename Int>
Int IntegerFromJson(const RecordJson& value, std::string_view key) {
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(Limits::max()))
            return static_cast<Int>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= Limits::min() && number <= Limits::max())
            return static_cast<Int>(number);
    } else if (value.is_number_float()) {
        const double number = value.get<double>();
        // Limits::max() + 1 is a power of two, exactly representable as a double.
        const double upperExclusive = -static_cast<double>(Limits::min());
        if (std::trunc(number) == number && number >= static_cast<double>(Limits::min()) &&
            number < upperExclusive) {
            return static_cast<Int>(number);
        }
    } else {
        ThrowWrongType(value, key, "an integer");
    }
    throw RecordJson::out_of_range::create(
        406, std::string(key) + ": " + value.dump() + " does not fit the field", &value);
}

inline std::int64_t Int64FromJson(const RecordJson& value, std::string_view key) {
    return IntegerFromJson<std::int64_t>(value, key);
}

inline std::int32_t Int32FromJson(const RecordJson& value, std::string_view key) {
    return IntegerFromJson<std::int32_t>(value, key);
}

inline double Float64FromJson(const RecordJson& value, std::string_view key) {
    if (!value.is_number())
        ThrowWrongType(value, key, "a number");
    return value.get<double>();
}

// JSON has no NaN or infinity: the writer would put null there, which this reader then
// rejects, making the whole file unreadable. Such a value is written as 0.0 instead.
inline RecordJson Float64ToJson(double number) {
    return RecordJson(std::isfinite(number) ? number : 0.0);
}

template <typename T, typename ElementToJson>
RecordJson ListToJson(const std::optional<std::vector<T>>& list, ElementToJson elementToJson) {
    if (!list)
        return RecordJson(nullptr);
    RecordJson array = RecordJson::array();
    for (const T& element : *list)
        array.push_back(elementToJson(element));
    return array;
}

template <typename T, typename ElementFromJson>
std::optional<std::vector<T>> ListFromJson(const RecordJson& value, std::string_view key,
                                           ElementFromJson elementFromJson) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array())
        ThrowWrongType(value, key, "an array or null");
    std::vector<T> list;
    list.reserve(value.size());
    for (const RecordJson& element : value)
        list.push_back(elementFromJson(element, key));
    return list;
}

inline void RequireObject(const RecordJson& value, std::string_view recordName) {
    if (!value.is_object())
        ThrowWrongType(value, recordName, "an object");
}

// Calls read(value) and stores the result in field only when object has the key.
template <typename T, typename Read>
void ReadKey(const RecordJson& object, std::string_view key, T& field, Read read) {
    const auto found = object.find(key);
    if (found != object.end())
        field = read(*found, key);
}

}  // namespace record_json

// Bytes of a text that are not UTF-8 are written as U+FFFD rather than failing the write.
template <typename Record>
std::string ToJsonText(const Record& record, bool pretty) {
    const RecordJson json = record;
    return json.dump(pretty ? 2 : -1, ' ', false, RecordJson::error_handler_t::replace);
}

// Throws nlohmann::json::exception on malformed text or wrongly typed values.
template <typename Record>
Record FromJsonText(std::string_view text) {
    return RecordJson::parse(text).template get<Record>();
}

}  // namespace tollavex
