#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "storage/nrbf/NrbfClassDescription.h"

namespace tollavex {

// A record becomes serialisable by specialising this with
//   static constexpr std::string_view className, libraryName;
//   static constexpr auto members = std::tuple{NrbfMember{"name", &Record::field}, ...};
// members in the order the stream lists them.
template <class T>
struct NrbfClass;

template <class Field>
constexpr NrbfMemberType NrbfMemberTypeOf() {
    if constexpr (std::is_same_v<Field, std::optional<std::string>>) {
        return NrbfMemberType::String;
    } else if constexpr (std::is_same_v<Field, double>) {
        return NrbfMemberType::Double;
    } else if constexpr (std::is_same_v<Field, std::int32_t>) {
        return NrbfMemberType::Int32;
    } else if constexpr (std::is_same_v<Field, std::int64_t>) {
        return NrbfMemberType::Int64;
    } else {
        static_assert(std::is_same_v<Field, bool>, "field type has no NRBF member type");
        return NrbfMemberType::Boolean;
    }
}

// One member of a serialisable record: its name in the stream and the field that holds it.
template <class Owner, class Field>
struct NrbfMember {
    using OwnerType = Owner;
    using FieldType = Field;

    constexpr NrbfMember(std::string_view memberName, Field Owner::*memberField)
        : name(memberName), field(memberField) {}

    static constexpr NrbfMemberType type = NrbfMemberTypeOf<Field>();

    std::string_view name;
    Field Owner::*field;
};

}  // namespace tollavex
