#pragma once

#include <cstdint>

namespace tollavex {

// A local date and time as the calendar shows it (proleptic Gregorian).
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// Time helpers. The app's time scale: local wall-clock time since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, in ticks of 100 ns (GetNowTime) or in seconds (GetNowTimeS).
// All functions are safe to call from any thread.
class TimeUtils {
  public:
    TimeUtils() = delete;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // Ticks from 0001-01-01 00:00:00 to the current local date and time. The wall clock is read
    // at most once per value of the millisecond tick count (a steady clock): a call in the same
    // tick as the previous one returns the previous reading.
    static std::int64_t GetNowTime();

    // GetNowTime() in seconds.
    static double GetNowTimeS();

    // The local date and time `seconds` after 0001-01-01 00:00:00, to the nearest millisecond;
    // the inverse of GetNowTimeS(). Throws std::out_of_range outside years 1 to 9999 (and for
    // NaN).
    static LocalDateTime GetDateFromSeconds(double seconds);

    // `seconds` × 1000, truncated toward zero (float arithmetic). NaN gives 0; values past the
    // int32 range give its nearest end.
    static std::int32_t GetSecondsToMilliseconds(float seconds);

    // Ticks from 0001-01-01 00:00:00 to `date`. Fields are not normalised (a day or hour past its
    // end carries on into the next); a month outside 1 to 12 throws std::out_of_range.
    static std::int64_t GetTicksFromDate(const LocalDateTime& date);

    // The clock sources, replaceable for tests. TickSource gives the millisecond tick count,
    // WallSource the local wall clock in ticks since 0001-01-01. Passing nullptr for either puts
    // the system's back. Setting the sources forgets the last reading.
    using TickSource = std::int64_t (*)();
    using WallSource = std::int64_t (*)();
    static void SetClockSources(TickSource tick, WallSource wall);

    // The system's sources.
    static std::int64_t SystemTickMs();
    static std::int64_t SystemLocalTicks();
};

}  // namespace tollavex
