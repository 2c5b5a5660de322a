#ifndef KOV_PLATFORM_ERRHANDLINGAPI_H
#define KOV_PLATFORM_ERRHANDLINGAPI_H

#include "windef.h"

// The calling thread's last error code.
WINBASEAPI DWORD WINAPI GetLastError(void);
WINBASEAPI void WINAPI SetLastError(DWORD dwErrCode);

#endif
