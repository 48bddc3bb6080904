#include "core/utils/TimeUtils.h"

#include <cmath>
#include <cstdint>
#include <ctime>
#include <limits>
#include <stdexcept>

#include <gtest/gtest.h>

namespace tollavex {
namespace {

// Hand-driven clocks: the tick count is set by the test, each wall-clock read gives a new value.
std::int64_t fakeTick = 0;
int wallReads = 0;
std::int64_t FakeTick() {
    return fakeTick;
}
std::int64_t FakeWall() {
    ++wallReads;
    return 630'822'816'000'000'000 + wallReads * 1'234;
}

class TimeUtilsFakeClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fakeTick = 1000;
        wallReads = 0;
        TimeUtils::SetClockSources(&FakeTick, &FakeWall);
    }
    void TearDown() override { TimeUtils::SetClockSources(nullptr, nullptr); }
};

TEST_F(TimeUtilsFakeClockTest, SameTickGivesThePreviousReading) {
    const std::int64_t first = TimeUtils::GetNowTime();
    EXPECT_EQ(wallReads, 1);
    const double firstS = TimeUtils::GetNowTimeS();
    EXPECT_EQ(TimeUtils::GetNowTime(), first);
    EXPECT_EQ(firstS, TimeUtils::GetNowTimeS());
    EXPECT_EQ(wallReads, 1);

    fakeTick = 1001;
    const std::int64_t second = TimeUtils::GetNowTime();
    EXPECT_EQ(wallReads, 2);
    EXPECT_EQ(second, first + 1'234);
    EXPECT_EQ(TimeUtils::GetNowTime(), second);
    EXPECT_EQ(wallReads, 2);

    // Any other tick value, also an earlier one, reads the clock again.
    fakeTick = 999;
    EXPECT_EQ(TimeUtils::GetNowTime(), first + 2 * 1'234);
    EXPECT_EQ(wallReads, 3);
}

TEST_F(TimeUtilsFakeClockTest, FirstCallAlwaysReads) {
    fakeTick = 0;  // also when the tick count is 0
    TimeUtils::GetNowTime();
    EXPECT_EQ(wallReads, 1);
}

TEST_F(TimeUtilsFakeClockTest, SecondsAreTicksOverTenMillion) {
    EXPECT_DOUBLE_EQ(TimeUtils::GetNowTimeS(),
                     static_cast<double>(630'822'816'000'000'000 + 1'234) / 1e7);
}

TEST(TimeUtilsTest, KnownDateRoundTrips) {
    const LocalDateTime millennium{2000, 1, 1, 0, 0, 0, 0};
    EXPECT_EQ(TimeUtils::GetTicksFromDate(millennium), 630'822'816'000'000'000);
    EXPECT_EQ(TimeUtils::GetDateFromSeconds(63'082'281'600.0), millennium);
    EXPECT_EQ(TimeUtils::GetTicksFromDate({1, 1, 1, 0, 0, 0, 0}), 0);
    EXPECT_EQ(TimeUtils::GetTicksFromDate({1970, 1, 1, 0, 0, 0, 0}), 621'355'968'000'000'000);

    const LocalDateTime leap{2024, 2, 29, 23, 59, 58, 250};
    const double seconds = static_cast<double>(TimeUtils::GetTicksFromDate(leap)) / 1e7;
    EXPECT_EQ(TimeUtils::GetDateFromSeconds(seconds), leap);
    EXPECT_EQ(TimeUtils::GetDateFromSeconds(0.0), (LocalDateTime{1, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(TimeUtils::GetDateFromSeconds(86'400.0 * 365), (LocalDateTime{2, 1, 1, 0, 0, 0, 0}));
    EXPECT_EQ(TimeUtils::GetDateFromSeconds(315'537'897'599.999),
              (LocalDateTime{9999, 12, 31, 23, 59, 59, 999}));
}

TEST(TimeUtilsTest, EveryDayOfSomeYearsRoundTrips) {
    for (int year : {1, 4, 100, 1600, 1900, 2000, 2023, 2024, 2100, 9999}) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 28; ++day) {
                const LocalDateTime date{year, month, day, 12, 34, 56, 789};
                const double seconds = static_cast<double>(TimeUtils::GetTicksFromDate(date)) / 1e7;
                ASSERT_EQ(TimeUtils::GetDateFromSeconds(seconds), date);
            }
        }
    }
}

TEST(TimeUtilsTest, DaysCarryAcrossMonthEnds) {
    const std::int64_t feb28 = TimeUtils::GetTicksFromDate({2023, 2, 28, 0, 0, 0, 0});
    const std::int64_t mar1 = TimeUtils::GetTicksFromDate({2023, 3, 1, 0, 0, 0, 0});
    EXPECT_EQ(mar1 - feb28, TimeUtils::kTicksPerDay);
    const std::int64_t leapFeb28 = TimeUtils::GetTicksFromDate({2024, 2, 28, 0, 0, 0, 0});
    const std::int64_t leapMar1 = TimeUtils::GetTicksFromDate({2024, 3, 1, 0, 0, 0, 0});
    EXPECT_EQ(leapMar1 - leapFeb28, 2 * TimeUtils::kTicksPerDay);
    EXPECT_THROW(TimeUtils::GetTicksFromDate({2024, 13, 1, 0, 0, 0, 0}), std::out_of_range);
}

TEST(TimeUtilsTest, DateFromSecondsOutOfRangeThrows) {
    EXPECT_THROW(TimeUtils::GetDateFromSeconds(-1.0), std::out_of_range);
    EXPECT_THROW(TimeUtils::GetDateFromSeconds(315'537'897'600.0), std::out_of_range);
    EXPECT_THROW(TimeUtils::GetDateFromSeconds(std::nan("")), std::out_of_range);
    EXPECT_THROW(TimeUtils::GetDateFromSeconds(INFINITY), std::out_of_range);
}

TEST(TimeUtilsTest, NowIsTheCurrentLocalTime) {
    const std::time_t before = std::time(nullptr);
    const double nowS = TimeUtils::GetNowTimeS();
    const std::time_t after = std::time(nullptr);
    EXPECT_GT(nowS, 6.3e10);
    EXPECT_LT(nowS, 6.6e10);

    const LocalDateTime date = TimeUtils::GetDateFromSeconds(nowS);
    std::tm local{};
    localtime_r(&before, &local);
    const LocalDateTime beforeDate{local.tm_year + 1900,
                                   local.tm_mon + 1,
                                   local.tm_mday,
                                   local.tm_hour,
                                   local.tm_min,
                                   local.tm_sec,
                                   0};
    localtime_r(&after, &local);
    const LocalDateTime afterDate{local.tm_year + 1900,
                                  local.tm_mon + 1,
                                  local.tm_mday,
                                  local.tm_hour,
                                  local.tm_min,
                                  local.tm_sec,
                                  0};
    LocalDateTime whole = date;
    whole.millisecond = 0;
    // GetDateFromSeconds rounds to the millisecond, which can carry into the next second.
    const std::int64_t ticks = TimeUtils::GetTicksFromDate(whole);
    EXPECT_GE(ticks, TimeUtils::GetTicksFromDate(beforeDate));
    EXPECT_LE(ticks, TimeUtils::GetTicksFromDate(afterDate) + TimeUtils::kTicksPerSecond);
}

TEST(TimeUtilsTest, ReadingsWithinOneTickAreEqual) {
    // With the system clocks: whenever the millisecond tick count is the same before and after
    // two calls, both calls return the same value.
    int sameTickPairs = 0;
    for (int i = 0; i < 100'000 && sameTickPairs < 1000; ++i) {
        const std::int64_t tickBefore = TimeUtils::SystemTickMs();
        const double a = TimeUtils::GetNowTimeS();
        const double b = TimeUtils::GetNowTimeS();
        const std::int64_t tickAfter = TimeUtils::SystemTickMs();
        if (tickBefore == tickAfter) {
            ++sameTickPairs;
            ASSERT_EQ(a, b);
        }
    }
    EXPECT_GT(sameTickPairs, 0);
}

TEST(TimeUtilsTest, SecondsToMilliseconds) {
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(1.5f), 1500);
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(0.0f), 0);
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(0.0019f), 1);
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(-0.0019f), -1);
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(-2.5f), -2500);
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(std::nanf("")), 0);
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(1e10f), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(TimeUtils::GetSecondsToMilliseconds(-1e10f),
              std::numeric_limits<std::int32_t>::min());
}

}  // namespace
}  // namespace tollavex
