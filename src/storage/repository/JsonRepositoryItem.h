#pragma once

#include <concepts>
#include <cstdint>

namespace tollavex {

// A record a JsonRepository can hold: it names its own id. Records with the same id are the
// same record in different versions.
template <typename T>
concept JsonRepositoryItem = requires(const T& item) {
    { item.GetId() } -> std::same_as<std::int64_t>;
};

}  // namespace tollavex
