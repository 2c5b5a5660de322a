#ifndef KOV_PLATFORM_HANDLEAPI_H
#define KOV_PLATFORM_HANDLEAPI_H

#include "windef.h"

// The handle value that stands for no handle where NULL is a valid answer
// (a new cluster notification port is asked for with it).
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(~static_cast<uintptr_t>(0)))

// Closes a kernel object handle: a thread's, a logon token. FALSE with
// ERROR_INVALID_HANDLE for a handle that is not open.
WINBASEAPI BOOL WINAPI CloseHandle(HANDLE hObject);

#endif
