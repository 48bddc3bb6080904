#include "core/utils/ListUtils.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tollavex {
namespace {

TEST(ListUtilsTest, IsNullOrEmptyWithPointer) {
    const std::vector<int>* none = nullptr;
    const std::vector<int> empty;
    const std::vector<int> one{1};
    EXPECT_TRUE(ListUtils::IsNullOrEmpty(none));
    EXPECT_TRUE(ListUtils::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListUtils::IsNullOrEmpty(&one));
}

TEST(ListUtilsTest, IsNullOrEmptyWithOptional) {
    EXPECT_TRUE(ListUtils::IsNullOrEmpty(std::optional<std::vector<int>>()));
    EXPECT_TRUE(ListUtils::IsNullOrEmpty(std::optional<std::vector<int>>(std::vector<int>{})));
    EXPECT_FALSE(ListUtils::IsNullOrEmpty(std::optional<std::vector<int>>(std::vector<int>{3})));
}

TEST(ListUtilsTest, ShuffleOfEmptyAndOneLeavesThem) {
    std::vector<int> empty;
    ListUtils::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<std::string> one{"only"};
    ListUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<std::string>{"only"});
}

TEST(ListUtilsTest, ShuffleOfTwoEndsInEitherOrder) {
    int kept = 0;
    int swapped = 0;
    for (int i = 0; i < 200; ++i) {
        std::vector<int> list{1, 2};
        ListUtils::Shuffle(list);
        if (list == std::vector<int>{1, 2}) {
            ++kept;
        } else if (list == std::vector<int>{2, 1}) {
            ++swapped;
        }
    }
    EXPECT_EQ(kept + swapped, 200);
    // Each order has probability 1/2; missing one in 200 draws happens with probability 2^-199.
    EXPECT_GT(kept, 0);
    EXPECT_GT(swapped, 0);
}

TEST(ListUtilsTest, ASeedRepeatsTheDrawsThatFollowIt) {
    auto draws = [](uint64_t seed) {
        ListUtils::SeedRandom(seed);
        std::vector<size_t> drawn;
        for (int i = 0; i < 20; ++i)
            drawn.push_back(ListUtils::RandomIndex(1000));
        return drawn;
    };
    EXPECT_EQ(draws(42), draws(42));
    EXPECT_NE(draws(42), draws(43));
}

TEST(ListUtilsTest, ShuffleKeepsEveryElement) {
    std::vector<int> list(100);
    std::iota(list.begin(), list.end(), 0);
    const std::vector<int> original = list;
    ListUtils::Shuffle(list);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), original.begin(), original.end()));
}

TEST(ListUtilsTest, ShuffleReachesEveryOrderOfThree) {
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 3000; ++i) {
        std::vector<int> list{0, 1, 2};
        ListUtils::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Each order is expected 500 times; 300 is more than eleven standard deviations below.
    for (const auto& [order, count] : seen) {
        EXPECT_GT(count, 300);
    }
}

TEST(ListUtilsTest, RandomIndexStaysInRange) {
    for (int i = 0; i < 1000; ++i) {
        EXPECT_LT(ListUtils::RandomIndex(7), 7u);
    }
    EXPECT_EQ(ListUtils::RandomIndex(1), 0u);
    EXPECT_THROW(ListUtils::RandomIndex(0), std::invalid_argument);
}

TEST(ListUtilsTest, ShuffleFromManyThreads) {
    std::vector<std::thread> threads;
    std::vector<bool> ok(4, false);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &ok] {
            std::vector<int> list(50);
            std::iota(list.begin(), list.end(), 0);
            bool fine = true;
            for (int i = 0; i < 200; ++i) {
                ListUtils::Shuffle(list);
                std::vector<int> sorted = list;
                std::sort(sorted.begin(), sorted.end());
                fine = fine && sorted.front() == 0 && sorted.back() == 49 &&
                       std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
            }
            ok[static_cast<std::size_t>(t)] = fine;
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (bool fine : ok) {
        EXPECT_TRUE(fine);
    }
}

}  // namespace
}  // namespace tollavex

namespace tollavex {
namespace {

TEST(ListUtilsPairUp, PairsInOrderAndLeavesAnOddLastOneAlone) {
    using Pairs = std::vector<Pair<std::optional<int>, std::optional<int>>>;
    EXPECT_EQ(ListUtils::PairUp<int>(std::nullopt), Pairs{});
    EXPECT_EQ(ListUtils::PairUp(std::optional(std::vector<int>{})), Pairs{});
    EXPECT_EQ(ListUtils::PairUp(std::optional(std::vector<int>{1, 2, 3})),
              (Pairs{{1, 2}, {3, std::nullopt}}));
}

}  // namespace
}  // namespace tollavex
