// CloseHandle of the kernel stand-in.
#include "KernelHandleTable.h"
#include "KernelThreads.h"
#include "windows.h"

BOOL WINAPI CloseHandle(HANDLE hObject) {
    // Thread handles have a table of their own; every other kernel object
    // (a logon token, for one) lies in the shared handle table.
    if (KernelThreads::close(hObject) || KernelHandleTable::close(hObject)) {
        return TRUE;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
}
