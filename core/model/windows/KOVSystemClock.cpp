/*
 * Turns the Windows system time into whole seconds since 1970.
 */
#include "KOVSystemClock.h"

#include <windows.h>

namespace {

// A FILETIME counts 100-nanosecond ticks since 1601-01-01 UTC.
constexpr std::int64_t TICKS_PER_SECOND = 10000000;
constexpr std::int64_t SECONDS_FROM_1601_TO_1970 = 11644473600;

} // namespace

std::int64_t KOVSystemClock::secondsSinceEpoch()
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // The high half is widened first, because shifting a 32-bit DWORD by 32 is undefined.
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    // The division drops the fraction: 116444736019999999 ticks give 11644473601, hence 1.
    return ticks / TICKS_PER_SECOND - SECONDS_FROM_1601_TO_1970;
}
