#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tollavex {

// Member types the codec can carry. The order matches the alternatives of NrbfValue.
enum class NrbfMemberType { String, Double, Int32, Int64, Boolean };

// One member's value; a string member without a value is written as a null object.
using NrbfValue =
    std::variant<std::optional<std::string>, double, std::int32_t, std::int64_t, bool>;

struct NrbfMemberDescription {
    std::string name;
    NrbfMemberType type;
};

// The shape of one serialisable class: what the stream names it and its members in order.
struct NrbfClassDescription {
    std::string className;
    std::string libraryName;
    std::vector<NrbfMemberDescription> members;
};

inline NrbfMemberType TypeOf(const NrbfValue& value) {
    return static_cast<NrbfMemberType>(value.index());
}

std::string_view NameOf(NrbfMemberType type);

}  // namespace tollavex
