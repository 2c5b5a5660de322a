#ifndef KOV_PLATFORM_SYNCHAPI_H
#define KOV_PLATFORM_SYNCHAPI_H

#include "windef.h"

// Suspends the calling thread for dwMilliseconds. The stand-in multiplies
// every wait by the factor in the environment variable KOV_SLEEP_SCALE
// (a decimal number, 1 when unset or not a number >= 0), read once, so that
// tests can run long waits of the system's own code in a fraction of the time.
WINBASEAPI void WINAPI Sleep(DWORD dwMilliseconds);

#endif
