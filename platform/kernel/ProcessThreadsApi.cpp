// The exported thread and process functions of the kernel stand-in.
#include <unistd.h>

#include <cstdio>

#include "windows.h"

#include "KernelThreads.h"

HANDLE WINAPI CreateThread(LPSECURITY_ATTRIBUTES lpThreadAttributes, SIZE_T dwStackSize,
                           LPTHREAD_START_ROUTINE lpStartAddress, LPVOID lpParameter, DWORD dwCreationFlags,
                           LPDWORD lpThreadId) {
    // Only the default attributes, stack size and flags are accepted, so a request for a suspended
    // thread is refused rather than started at once.
    if (lpThreadAttributes != nullptr || dwStackSize != 0 || dwCreationFlags != 0 || lpStartAddress == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return KernelThreads::start(lpStartAddress, lpParameter, lpThreadId);
}

BOOL WINAPI GetExitCodeThread(HANDLE hThread, LPDWORD lpExitCode) {
    DWORD exitCode = 0;
    // The handle is checked before the pointer, so its error wins when both are bad.
    if (!KernelThreads::exitCodeOf(hThread, exitCode)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (lpExitCode == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpExitCode = exitCode;
    return TRUE;
}

void WINAPI ExitProcess(UINT uExitCode) {
    // _exit runs no exit handlers or static destructors and flushes no streams, so buffered output
    // would be lost without this call.
    std::fflush(nullptr);
    // Linux passes on only the low 8 bits of an exit status: 0x102 arrives as 2.
    _exit(static_cast<int>(uExitCode & 0xffu));
}

DWORD WINAPI GetCurrentProcessId(void) { return static_cast<DWORD>(getpid()); }
