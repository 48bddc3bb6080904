#pragma once

#include <concepts>
#include <string>
#include <string_view>

namespace tollavex {

// A record's own JSON writer and reader, for records too large or too often saved to go
// through a document tree. A specialisation provides
//   static std::string Encode(const T& record, bool pretty);
//   static T Decode(std::string_view utf8);  // throws on text the tree path refuses
// and must write and accept exactly what the record's to_json/from_json do.
template <class T>
struct JsonCodec {};

template <class T>
concept HasJsonCodec = requires(const T& record, std::string_view text, bool pretty) {
    { JsonCodec<T>::Encode(record, pretty) } -> std::same_as<std::string>;
    { JsonCodec<T>::Decode(text) } -> std::same_as<T>;
};

}  // namespace tollavex
