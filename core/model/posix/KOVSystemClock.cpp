#include "KOVSystemClock.h"

#include <ctime>

// time_t is 64 bits wide on the platforms this file is built for.
static_assert(sizeof(std::time_t) == sizeof(std::int64_t), "time_t holds instants after 2038");

std::int64_t KOVSystemClock::secondsSinceEpoch()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}
