#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/utils/Pair.h"

namespace tollavex {

// List helpers.
class ListUtils {
  public:
    ListUtils() = delete;

    // True when `list` is none or holds no element.
    template <typename T>
    static bool IsNullOrEmpty(const std::vector<T>* list) {
        return list == nullptr || list->empty();
    }
    template <typename T>
    static bool IsNullOrEmpty(const std::optional<std::vector<T>>& list) {
        return !list.has_value() || list->empty();
    }

    // Shuffles `list` in place with Fisher–Yates run from the end: with n = the count, while
    // n > 1, draw k uniformly from 0 to n − 1, lower n by one, and swap the elements at k and n.
    // The draws come from the one generator that every Shuffle shares (see RandomIndex).
    template <typename T>
    static void Shuffle(std::vector<T>& list) {
        std::size_t n = list.size();
        while (n > 1) {
            const std::size_t k = RandomIndex(n);
            --n;
            std::iter_swap(list.begin() + static_cast<std::ptrdiff_t>(k),
                           list.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }

    // A number drawn uniformly from 0 to bound − 1 (bound > 0) from the shared generator: one
    // 64-bit Mersenne Twister, created at first use with a seed that differs from run to run
    // (the system's random device mixed with the clock), guarded by a mutex so that any thread
    // may shuffle.
    static std::size_t RandomIndex(std::size_t bound);
    // Restarts the shared generator from `seed`: the draws that follow are the same on every
    // run (the desktop program's --seed, tests).
    static void SeedRandom(std::uint64_t seed);

    // The list two by two, in order, for the lists that show one pair a row: elements 0 and 1
    // make the first pair, 2 and 3 the next; an odd last element is paired with none. None or
    // an empty list gives no pairs.
    template <typename T>
    static std::vector<Pair<std::optional<T>, std::optional<T>>> PairUp(
        const std::optional<std::vector<T>>& list) {
        std::vector<Pair<std::optional<T>, std::optional<T>>> pairs;
        if (!list)
            return pairs;
        for (std::size_t i = 0; i < list->size(); i += 2)
            pairs.push_back({(*list)[i], i + 1 < list->size() ? std::optional<T>((*list)[i + 1])
                                                              : std::nullopt});
        return pairs;
    }

    // A selector position stepped past either end of `count` choices comes round to the other:
    // before the first is the last, past the last the first. 0 when there are no choices.
    static int WrapIndex(int index, int count) {
        return count > 0 ? ((index % count) + count) % count : 0;
    }
};

}  // namespace tollavex
