#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "storage/nrbf/NrbfClass.h"
#include "storage/nrbf/NrbfClassDescription.h"
#include "storage/nrbf/NrbfError.h"
#include "storage/nrbf/NrbfReader.h"
#include "storage/nrbf/NrbfWriter.h"

namespace tollavex {

// Turns records that specialise NrbfClass into [MS-NRBF] streams and back.
class ByteArrayUtils {
  public:
    ByteArrayUtils() = delete;

    template <class T>
    static std::vector<std::uint8_t> ObjectToByteArray(const T& obj) {
        std::vector<NrbfValue> values;
        std::apply(
            [&](const auto&... member) {
                (values.emplace_back(
                     std::in_place_type<typename std::decay_t<decltype(member)>::FieldType>,
                     obj.*(member.field)),
                 ...);
            },
            NrbfClass<T>::members);
        return WriteNrbfObject(DescriptionOf<T>(), values);
    }

    // None when the stream's root is null. Throws NrbfTypeError when the stream holds another
    // class and NrbfFormatError when it is malformed.
    template <class T>
    static std::optional<T> ByteArrayToObject(std::span<const std::uint8_t> bytes) {
        static_assert(std::is_default_constructible_v<T>, "a decoded record starts out default");
        std::optional<std::vector<NrbfValue>> values = ReadNrbfObject(bytes, DescriptionOf<T>());
        if (!values) {
            return std::nullopt;
        }
        T obj{};
        std::size_t index = 0;
        const auto assign = [&](const auto& member) {
            using Field = typename std::decay_t<decltype(member)>::FieldType;
            obj.*(member.field) = std::get<Field>(std::move((*values)[index++]));
        };
        std::apply([&](const auto&... member) { (assign(member), ...); }, NrbfClass<T>::members);
        return obj;
    }

    template <class T>
    static NrbfClassDescription DescriptionOf() {
        NrbfClassDescription description{
            std::string(NrbfClass<T>::className), std::string(NrbfClass<T>::libraryName), {}};
        std::apply(
            [&](const auto&... member) {
                (description.members.push_back({std::string(member.name), member.type}), ...);
            },
            NrbfClass<T>::members);
        return description;
    }
};

}  // namespace tollavex
