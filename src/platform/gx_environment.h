#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The process's environment and the calendar, for the layers above the platform.
namespace gx {

// The value of an environment variable (UTF-8 bytes); nothing when it is not set.
std::optional<std::string> GetEnvironmentVariable(std::string_view name);

// Seconds since 1970-01-01 UTC.
std::int64_t GetUnixTime();

struct GxCalendarTime {
    int year = 1970;  // e.g. 2026
    int month = 1;    // 1 to 12
    int day = 1;      // 1 to 31
    int hour = 0;     // 0 to 23
    int minute = 0;   // 0 to 59
    int second = 0;   // 0 to 60
    int weekDay = 4;  // 0 Sunday to 6 Saturday
    int yearDay = 0;  // 0 to 365
};
// `unixTime` in the local time zone; false (and 1970-01-01) when it cannot be converted.
bool GetLocalCalendarTime(std::int64_t unixTime, GxCalendarTime& out);

// The local time zone now: its abbreviation ("JST") and its bias, minutes to add to local time
// to get UTC (-540 in Japan).
struct GxTimeZone {
    std::string name;
    std::int64_t biasMinutes = 0;
};
GxTimeZone GetLocalTimeZone();

}  // namespace gx
