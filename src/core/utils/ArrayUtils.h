#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace tollavex {

// Array helpers. Arrays are std::vector<T>.
class ArrayUtils {
  public:
    ArrayUtils() = delete;

    // A new array holding the elements of all `arrays`, one array after another, in order.
    template <typename T>
    static std::vector<T> Combine(const std::vector<std::vector<T>>& arrays) {
        std::size_t total = 0;
        for (const auto& array : arrays) {
            total += array.size();
        }
        std::vector<T> out;
        out.reserve(total);
        for (const auto& array : arrays) {
            out.insert(out.end(), array.begin(), array.end());
        }
        return out;
    }

    // The same for arrays given one by one: Combine(a, b, c).
    template <typename T, typename... Rest>
    static std::vector<T> Combine(const std::vector<T>& first, const std::vector<T>& second,
                                  const Rest&... rest) {
        static_assert((std::is_same_v<Rest, std::vector<T>> && ...),
                      "ArrayUtils::Combine: every array must hold the same element type");
        std::vector<T> out;
        out.reserve(first.size() + second.size() + (std::size_t{0} + ... + rest.size()));
        out.insert(out.end(), first.begin(), first.end());
        out.insert(out.end(), second.begin(), second.end());
        (out.insert(out.end(), rest.begin(), rest.end()), ...);
        return out;
    }

    // A new array of `length` elements copied from `data` starting at `index`. Throws
    // std::out_of_range when index or length is negative or the range runs past the end.
    template <typename T>
    static std::vector<T> SubArray(const std::vector<T>& data, std::int64_t index,
                                   std::int64_t length) {
        const auto size = static_cast<std::int64_t>(data.size());
        if (index < 0 || length < 0 || index > size || length > size - index) {
            throw std::out_of_range("ArrayUtils::SubArray: range outside the array");
        }
        const auto begin = data.begin() + static_cast<std::ptrdiff_t>(index);
        return std::vector<T>(begin, begin + static_cast<std::ptrdiff_t>(length));
    }
};

}  // namespace tollavex
