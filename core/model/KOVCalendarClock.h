#ifndef KOVCALENDARCLOCK_H
#define KOVCALENDARCLOCK_H

#include <ctime>

// Where new calendars take the current time from. Tests replace the source to
// get fixed instants instead of racing the wall clock; not exported from kovcore.
namespace KOVCalendarClock {

using TimeSource = std::time_t (*)();

// A null source restores the system clock.
void replaceTimeSource(TimeSource source);

std::time_t now();

} // namespace KOVCalendarClock

#endif
