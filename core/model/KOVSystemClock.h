#ifndef KOVSYSTEMCLOCK_H
#define KOVSYSTEMCLOCK_H

#include <cstdint>

// Seconds since 1970-01-01 UTC, in 64 bits on every platform: the C
// runtime's time_t is 32 bits wide on 32-bit Windows and would wrap in
// January 2038. One source file per platform; not exported from kovcore.
namespace KOVSystemClock {

std::int64_t secondsSinceEpoch();

} // namespace KOVSystemClock

#endif
