#include "core/utils/ArrayUtils.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tollavex {
namespace {

TEST(ArrayUtilsTest, CombineKeepsOrder) {
    const std::vector<std::vector<int>> arrays{{1, 2}, {}, {3}, {4, 5, 6}};
    EXPECT_EQ(ArrayUtils::Combine(arrays), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(ArrayUtils::Combine(std::vector<std::vector<int>>{}).empty());
}

TEST(ArrayUtilsTest, CombineOneByOne) {
    const std::vector<std::string> a{"a"};
    const std::vector<std::string> b{"b", "c"};
    const std::vector<std::string> c{"d"};
    EXPECT_EQ(ArrayUtils::Combine(a, b), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(ArrayUtils::Combine(a, b, c), (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST(ArrayUtilsTest, SubArray) {
    const std::vector<std::uint8_t> data{10, 11, 12, 13, 14};
    EXPECT_EQ(ArrayUtils::SubArray(data, 1, 3), (std::vector<std::uint8_t>{11, 12, 13}));
    EXPECT_EQ(ArrayUtils::SubArray(data, 0, 5), data);
    EXPECT_TRUE(ArrayUtils::SubArray(data, 5, 0).empty());
    EXPECT_TRUE(ArrayUtils::SubArray(data, 2, 0).empty());
}

TEST(ArrayUtilsTest, SubArrayOutOfRangeThrows) {
    const std::vector<int> data{1, 2, 3};
    EXPECT_THROW(ArrayUtils::SubArray(data, 2, 2), std::out_of_range);
    EXPECT_THROW(ArrayUtils::SubArray(data, 4, 0), std::out_of_range);
    EXPECT_THROW(ArrayUtils::SubArray(data, -1, 1), std::out_of_range);
    EXPECT_THROW(ArrayUtils::SubArray(data, 0, -1), std::out_of_range);
    EXPECT_THROW(ArrayUtils::SubArray(data, 1, INT64_MAX), std::out_of_range);
}

}  // namespace
}  // namespace tollavex
