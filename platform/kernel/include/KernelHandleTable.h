#ifndef KOV_PLATFORM_KERNEL_KERNELHANDLETABLE_H
#define KOV_PLATFORM_KERNEL_KERNELHANDLETABLE_H

#include <cstddef>
#include <memory>

#include "windows.h"

#define KOV_KERNEL_API __attribute__((visibility("default")))

// An object of a stand-in library that the process reaches by a kernel
// HANDLE (a logon token, for one). CloseHandle destroys it.
class KOV_KERNEL_API KernelObject {
public:
    virtual ~KernelObject();
};

// The process's kernel handles, shared by every stand-in library so that one
// CloseHandle closes them all. A handle is an opaque token, never an address,
// and tokens are not reused: a closed or made-up handle is simply not found.
class KOV_KERNEL_API KernelHandleTable {
public:
    static HANDLE open(std::unique_ptr<KernelObject> object);
    // False for a handle that is not open.
    static bool close(HANDLE handle);
    static std::size_t openCount();
};

#endif
