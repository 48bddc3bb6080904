#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace tollavex {

// One value of an enumeration with its name and, when it has one, its description (the display
// text, such as an edition's label).
template <typename E>
struct EnumEntry {
    E value;
    std::string_view name;
    std::optional<std::string_view> description;
};

// Specialised next to each enumeration that EnumUtils reads:
//   template <> struct EnumInfo<MyEnum> {
//       static constexpr std::array<EnumEntry<MyEnum>, 2> entries = {{
//           {MyEnum::A, "A", "Label of A"}, {MyEnum::B, "B", std::nullopt}}};
//   };
template <typename E>
struct EnumInfo;

// Enumeration helpers over EnumInfo<E>::entries.
class EnumUtils {
  public:
    EnumUtils() = delete;

    // The description of `value`; its name when it has none; its number as text when it is not
    // among the entries.
    template <typename E>
    static std::string GetDescriptionFromEnumValue(E value) {
        static_assert(std::is_enum_v<E>, "EnumUtils: E must be an enumeration");
        for (const EnumEntry<E>& entry : EnumInfo<E>::entries) {
            if (entry.value == value) {
                return std::string(entry.description.value_or(entry.name));
            }
        }
        using Underlying = std::underlying_type_t<E>;
        if constexpr (std::is_signed_v<Underlying>) {
            return std::to_string(static_cast<long long>(value));
        } else {
            return std::to_string(static_cast<unsigned long long>(value));
        }
    }

    // Every value of T in ascending numeric order, each once (names that alias one value give
    // that value once).
    template <typename T>
    static std::vector<T> GetValues() {
        static_assert(std::is_enum_v<T>, "EnumUtils: T must be an enumeration");
        using Underlying = std::underlying_type_t<T>;
        std::vector<T> values;
        values.reserve(EnumInfo<T>::entries.size());
        for (const EnumEntry<T>& entry : EnumInfo<T>::entries) {
            values.push_back(entry.value);
        }
        std::sort(values.begin(), values.end(),
                  [](T a, T b) { return static_cast<Underlying>(a) < static_cast<Underlying>(b); });
        values.erase(std::unique(values.begin(), values.end()), values.end());
        return values;
    }

    // GetDescriptionFromEnumValue of each of GetValues<T>(), in that order.
    template <typename T>
    static std::vector<std::string> GetAllEnumDescriptions() {
        std::vector<std::string> descriptions;
        for (T value : GetValues<T>()) {
            descriptions.push_back(GetDescriptionFromEnumValue(value));
        }
        return descriptions;
    }

    // The value whose description equals `description` exactly; static_cast<T>(0) when none
    // has it. Only descriptions count: a value without one is not found by its name. Throws
    // std::logic_error when two entries carry that description.
    template <typename T>
    static T GetEnumValueFromDescription(std::string_view description) {
        static_assert(std::is_enum_v<T>, "EnumUtils: T must be an enumeration");
        const EnumEntry<T>* found = nullptr;
        for (const EnumEntry<T>& entry : EnumInfo<T>::entries) {
            if (entry.description.has_value() && *entry.description == description) {
                if (found != nullptr) {
                    throw std::logic_error(
                        "EnumUtils: more than one value carries the description \"" +
                        std::string(description) + "\"");
                }
                found = &entry;
            }
        }
        return found != nullptr ? found->value : static_cast<T>(0);
    }
};

}  // namespace tollavex
