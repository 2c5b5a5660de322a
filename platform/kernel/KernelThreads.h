#ifndef KOV_PLATFORM_KERNEL_KERNELTHREADS_H
#define KOV_PLATFORM_KERNEL_KERNELTHREADS_H

#include "windows.h"

// The threads that CreateThread starts and the handles that name them. A
// handle stays valid after its thread ends, until CloseHandle, as on Windows;
// the thread's record outlives the handle while the thread still runs.
class KernelThreads {
public:
    static HANDLE start(LPTHREAD_START_ROUTINE procedure, LPVOID parameter, LPDWORD threadId);
    // False for a handle that names no thread.
    static bool exitCodeOf(HANDLE thread, DWORD& exitCode);
    static bool close(HANDLE thread);
};

#endif
