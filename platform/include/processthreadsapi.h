#ifndef KOV_PLATFORM_PROCESSTHREADSAPI_H
#define KOV_PLATFORM_PROCESSTHREADSAPI_H

#include "windef.h"

// The exit code a thread reports while it still runs.
#define STILL_ACTIVE 259L

typedef struct _SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *PSECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;

typedef DWORD (WINAPI *LPTHREAD_START_ROUTINE)(LPVOID lpThreadParameter);

// Starts a thread that runs lpStartAddress(lpParameter); the thread's exit
// code is the procedure's result. Only the default security and stack size
// and the flag 0 (run at once) are carried; anything else fails with
// ERROR_INVALID_PARAMETER. The handle is released with CloseHandle.
WINBASEAPI HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                                      LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter,
                                      DWORD dwCreationFlags, LPDWORD lpThreadId);

// STILL_ACTIVE while the thread runs, then its exit code. ERROR_INVALID_HANDLE
// for a handle that is no thread's.
WINBASEAPI BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode);

// Ends the process at once with the exit code; the process status is its low
// eight bits (ExitProcess(-1) ends with 255). Buffered C streams are flushed;
// no static destructor runs, as other threads may still be at work.
WINBASEAPI __attribute__((noreturn)) void WINAPI ExitProcess(UINT uExitCode);

WINBASEAPI DWORD WINAPI GetCurrentProcessId(void);

#endif
