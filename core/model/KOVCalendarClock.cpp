/*
 * Hands out the time through a replaceable function pointer, which is atomic so that threads can
 * swap and read it concurrently.
 */
#include "KOVCalendarClock.h"

#include <atomic>

namespace {

std::time_t systemTime()
{
    return std::time(nullptr);
}

std::atomic<KOVCalendarClock::TimeSource> timeSource{systemTime};

} // namespace

namespace KOVCalendarClock {

void replaceTimeSource(TimeSource source)
{
    timeSource = source != nullptr ? source : systemTime;
}

std::time_t now()
{
    return timeSource.load()();
}

} // namespace KOVCalendarClock
