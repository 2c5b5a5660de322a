/*
 * Keeps the time source in one atomic pointer, so a replacement may run while another thread calls
 * now(); a source already loaded still gets called.
 */
#include "KOVCalendarClock.h"

#include <atomic>

#include "KOVSystemClock.h"

namespace {

std::atomic<KOVCalendarClock::TimeSource> timeSource{KOVSystemClock::secondsSinceEpoch};

} // namespace

namespace KOVCalendarClock {

void replaceTimeSource(TimeSource source)
{
    timeSource = source != nullptr ? source : KOVSystemClock::secondsSinceEpoch;
}

std::int64_t now()
{
    return timeSource.load()();
}

} // namespace KOVCalendarClock
