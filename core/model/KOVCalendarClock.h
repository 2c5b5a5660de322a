#ifndef KOVCALENDARCLOCK_H
#define KOVCALENDARCLOCK_H

#include <cstdint>

// Where new calendars take the current time from. Tests replace the source to
// get fixed instants instead of racing the wall clock; not exported from kovcore.
namespace KOVCalendarClock {

// Seconds since 1970-01-01 UTC.
using TimeSource = std::int64_t (*)();

// A null source restores the system clock.
void replaceTimeSource(TimeSource source);

std::int64_t now();

} // namespace KOVCalendarClock

#endif
