#include "core/utils/EnumUtils.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tollavex {
namespace {

// Declared out of numeric order on purpose; 7 has no entry of its own.
enum class TestKit : int { Away = 2, None = 0, Home = 1, Third = -3, Retro = 5, Keeper = 4 };
enum class TestShade : unsigned char { Dark = 1, Light = 2 };

}  // namespace

template <>
struct EnumInfo<TestKit> {
    static constexpr std::array<EnumEntry<TestKit>, 6> entries = {{
        {TestKit::Away, "Away", "Away kit"},
        {TestKit::None, "None", std::nullopt},
        {TestKit::Home, "Home", "Home kit"},
        {TestKit::Third, "Third", std::nullopt},
        {TestKit::Retro, "Retro", "Classic"},
        {TestKit::Keeper, "Keeper", "Classic"},
    }};
};

template <>
struct EnumInfo<TestShade> {
    static constexpr std::array<EnumEntry<TestShade>, 2> entries = {{
        {TestShade::Dark, "Dark", "Dark shade"},
        {TestShade::Light, "Light", std::nullopt},
    }};
};

namespace {

TEST(EnumUtilsTest, DescriptionOrNameOrNumber) {
    EXPECT_EQ(EnumUtils::GetDescriptionFromEnumValue(TestKit::Home), "Home kit");
    EXPECT_EQ(EnumUtils::GetDescriptionFromEnumValue(TestKit::Third), "Third");
    EXPECT_EQ(EnumUtils::GetDescriptionFromEnumValue(static_cast<TestKit>(7)), "7");
    EXPECT_EQ(EnumUtils::GetDescriptionFromEnumValue(static_cast<TestKit>(-9)), "-9");
    EXPECT_EQ(EnumUtils::GetDescriptionFromEnumValue(static_cast<TestShade>(200)), "200");
}

TEST(EnumUtilsTest, ValuesInAscendingNumericOrder) {
    EXPECT_EQ(EnumUtils::GetValues<TestKit>(),
              (std::vector<TestKit>{TestKit::Third, TestKit::None, TestKit::Home, TestKit::Away,
                                    TestKit::Keeper, TestKit::Retro}));
    EXPECT_EQ(EnumUtils::GetValues<TestShade>(),
              (std::vector<TestShade>{TestShade::Dark, TestShade::Light}));
}

TEST(EnumUtilsTest, AllDescriptionsFollowTheValues) {
    EXPECT_EQ(
        EnumUtils::GetAllEnumDescriptions<TestKit>(),
        (std::vector<std::string>{"Third", "None", "Home kit", "Away kit", "Classic", "Classic"}));
    EXPECT_EQ(EnumUtils::GetAllEnumDescriptions<TestShade>(),
              (std::vector<std::string>{"Dark shade", "Light"}));
}

TEST(EnumUtilsTest, ValueFromDescription) {
    EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<TestKit>("Away kit"), TestKit::Away);
    EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<TestKit>("Home kit"), TestKit::Home);
    EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<TestShade>("Dark shade"), TestShade::Dark);
}

TEST(EnumUtilsTest, UnknownDescriptionGivesZero) {
    EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<TestKit>("Nobody's kit"), TestKit::None);
    EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<TestKit>("home kit"), TestKit::None);
    // Only descriptions count: a value without one is not found by its name.
    EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<TestKit>("Third"), TestKit::None);
    EXPECT_EQ(EnumUtils::GetEnumValueFromDescription<TestShade>("Light"),
              static_cast<TestShade>(0));
}

TEST(EnumUtilsTest, DuplicateDescriptionThrows) {
    EXPECT_THROW(EnumUtils::GetEnumValueFromDescription<TestKit>("Classic"), std::logic_error);
}

}  // namespace
}  // namespace tollavex
