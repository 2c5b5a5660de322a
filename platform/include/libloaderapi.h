#ifndef KOV_PLATFORM_LIBLOADERAPI_H
#define KOV_PLATFORM_LIBLOADERAPI_H

#include "windef.h"

// Loads a library module. A bare name ("kovcluster" or "kovcluster.dll")
// stands for libkovcluster.so and is searched as Windows searches for a DLL:
// a loaded module of that file name, then the folder of the program, the
// current folder and each folder of PATH (separated by ':'). The first file
// found is loaded; the folder of the calling module is never searched. A name
// with a folder is loaded from there. Fails with ERROR_MOD_NOT_FOUND,
// ERROR_BAD_EXE_FORMAT, ERROR_PROC_NOT_FOUND (an import the module needs is
// missing) or ERROR_ACCESS_DENIED.
WINBASEAPI HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);

// LoadLibraryW for a name in the ANSI code page, which is UTF-8 here.
WINBASEAPI HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);

WINBASEAPI BOOL WINAPI FreeLibrary(HMODULE hLibModule);

#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 0x00000002
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 0x00000004

// The module that holds an address (FROM_ADDRESS: lpModuleName is any address
// inside it) or the program itself (NULL). Only the two flags above are
// offered, and FROM_ADDRESS is needed for a non-NULL lpModuleName; without
// UNCHANGED_REFCOUNT the module is held once more, until FreeLibrary.
// Fails with ERROR_INVALID_PARAMETER or ERROR_MOD_NOT_FOUND.
WINBASEAPI BOOL WINAPI GetModuleHandleExW(DWORD dwFlags, LPCWSTR lpModuleName, HMODULE* phModule);

// The full path of a module's file (NULL: the program's), as the system
// loaded it. Returns its length without the NUL; a buffer too small gets the
// path cut to nSize - 1 characters and its NUL, and the call returns nSize
// with ERROR_INSUFFICIENT_BUFFER. Returns 0 with ERROR_INVALID_HANDLE for a
// handle that is no loaded module.
WINBASEAPI DWORD WINAPI GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);

// An entry point that the module itself exports (not one of its imports);
// ERROR_PROC_NOT_FOUND otherwise.
WINBASEAPI FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

#endif
