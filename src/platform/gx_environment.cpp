/*
 * Wraps C library calls for environment variables, the current Unix time, the local time zone and
 * local calendar breakdowns.
 */
#include "platform/gx_environment.h"

#include <cstdlib>
#include <ctime>

namespace gx {

std::optional<std::string> GetEnvironmentVariable(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    if (!value)
        return std::nullopt;
    return std::string(value);
}

std::int64_t GetUnixTime() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

GxTimeZone GetLocalTimeZone() {
    GxTimeZone zone;
    tzset();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The bias is the number of minutes to add to local time to get UTC: tm_gmtoff 32400 gives
    // -540.
    if (localtime_r(&now, &local))
        zone.biasMinutes = -static_cast<std::int64_t>(local.tm_gmtoff) / 60;
    // tzname[0] is the standard-time name, filled by the tzset call above.
    if (::tzname[0])
        zone.name = ::tzname[0];
    return zone;
}

bool GetLocalCalendarTime(std::int64_t unixTime, GxCalendarTime& out) {
    // out is reset first, so a failed conversion leaves default values.
    out = GxCalendarTime{};
    const std::time_t seconds = static_cast<std::time_t>(unixTime);
    std::tm local{};
    if (!localtime_r(&seconds, &local))
        return false;
    // tm counts years from 1900 and months from 0; weekDay is 0 for Sunday and yearDay is 0 for
    // the first day of the year.
    out.year = local.tm_year + 1900;
    out.month = local.tm_mon + 1;
    out.day = local.tm_mday;
    out.hour = local.tm_hour;
    out.minute = local.tm_min;
    out.second = local.tm_sec;
    out.weekDay = local.tm_wday;
    out.yearDay = local.tm_yday;
    return true;
}

}  // namespace gx
