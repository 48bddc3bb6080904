#include "core/utils/TimeUtils.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>
#include <optional>
#include <stdexcept>

namespace tollavex {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// The inverse of DaysFromCivil.
constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2 ? 1 : 0), m, d};
}

constexpr std::int64_t kDaysFromYear1To1970 = -DaysFromCivil(1, 1, 1);
constexpr std::int64_t kUnixEpochTicks = kDaysFromYear1To1970 * TimeUtils::kTicksPerDay;
static_assert(kUnixEpochTicks == 621'355'968'000'000'000);
// Ticks of 0001-01-01 to 10000-01-01 (exclusive end of the supported range).
constexpr std::int64_t kMaxTicks =
    (DaysFromCivil(10000, 1, 1) + kDaysFromYear1To1970) * TimeUtils::kTicksPerDay;

struct ClockState {
    std::mutex mutex;
    TimeUtils::TickSource tick = &TimeUtils::SystemTickMs;
    TimeUtils::WallSource wall = &TimeUtils::SystemLocalTicks;
    std::optional<std::int64_t> lastTick;  // none until the first reading
    std::int64_t lastReading = 0;
};

ClockState& State() {
    static ClockState state;
    return state;
}

}  // namespace

std::int64_t TimeUtils::SystemTickMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t TimeUtils::SystemLocalTicks() {
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto subTicks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
            sinceEpoch - wholeSeconds)
            .count();
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    long offset = 0;
    if (localtime_r(&seconds, &local) != nullptr) {
        offset = local.tm_gmtoff;
    }
    return kUnixEpochTicks +
           (static_cast<std::int64_t>(seconds) + static_cast<std::int64_t>(offset)) *
               kTicksPerSecond +
           subTicks;
}

void TimeUtils::SetClockSources(TickSource tick, WallSource wall) {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    state.tick = tick != nullptr ? tick : &SystemTickMs;
    state.wall = wall != nullptr ? wall : &SystemLocalTicks;
    state.lastTick.reset();
    state.lastReading = 0;
}

std::int64_t TimeUtils::GetNowTime() {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    const std::int64_t tick = state.tick();
    if (state.lastTick != tick) {
        state.lastReading = state.wall();
        state.lastTick = tick;
    }
    return state.lastReading;
}

double TimeUtils::GetNowTimeS() {
    return static_cast<double>(GetNowTime()) / static_cast<double>(kTicksPerSecond);
}

LocalDateTime TimeUtils::GetDateFromSeconds(double seconds) {
    const double milliseconds = std::round(seconds * 1000.0);
    constexpr double kMaxMilliseconds = static_cast<double>(kMaxTicks / 10'000);
    if (!(milliseconds >= 0.0 && milliseconds < kMaxMilliseconds)) {
        throw std::out_of_range("TimeUtils::GetDateFromSeconds: outside years 1 to 9999");
    }
    const auto totalMs = static_cast<std::int64_t>(milliseconds);
    constexpr std::int64_t kMsPerDay = 86'400'000;
    const std::int64_t days = totalMs / kMsPerDay;
    std::int64_t msOfDay = totalMs % kMsPerDay;
    const Civil civil = CivilFromDays(days - kDaysFromYear1To1970);

    LocalDateTime date;
    date.year = static_cast<int>(civil.year);
    date.month = static_cast<int>(civil.month);
    date.day = static_cast<int>(civil.day);
    date.millisecond = static_cast<int>(msOfDay % 1000);
    msOfDay /= 1000;
    date.second = static_cast<int>(msOfDay % 60);
    msOfDay /= 60;
    date.minute = static_cast<int>(msOfDay % 60);
    date.hour = static_cast<int>(msOfDay / 60);
    return date;
}

std::int32_t TimeUtils::GetSecondsToMilliseconds(float seconds) {
    const float milliseconds = seconds * 1000.0f;
    if (std::isnan(milliseconds)) {
        return 0;
    }
    // 2147483648.0f is the first float past the int32 range; -2147483648.0f is its lowest value.
    if (milliseconds >= 2147483648.0f) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (milliseconds <= -2147483648.0f) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(milliseconds);
}

std::int64_t TimeUtils::GetTicksFromDate(const LocalDateTime& date) {
    if (date.month < 1 || date.month > 12) {
        throw std::out_of_range("TimeUtils::GetTicksFromDate: month outside 1 to 12");
    }
    const std::int64_t days = DaysFromCivil(date.year, static_cast<unsigned>(date.month),
                                            static_cast<unsigned>(date.day)) +
                              kDaysFromYear1To1970;
    return days * kTicksPerDay +
           ((static_cast<std::int64_t>(date.hour) * 60 + date.minute) * 60 + date.second) *
               kTicksPerSecond +
           static_cast<std::int64_t>(date.millisecond) * 10'000;
}

}  // namespace tollavex
