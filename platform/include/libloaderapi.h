#ifndef KOV_PLATFORM_LIBLOADERAPI_H
#define KOV_PLATFORM_LIBLOADERAPI_H

#include "windef.h"

// Loads a library module. A bare name ("kovcluster" or "kovcluster.dll") is
// looked for as libkovcluster.so, first in the folder of the module that calls,
// then along the dynamic linker's own search path; the current directory is
// never searched. A name with a folder is loaded from there. Fails with
// ERROR_MOD_NOT_FOUND, ERROR_BAD_EXE_FORMAT, ERROR_PROC_NOT_FOUND (an import
// the module needs is missing) or ERROR_ACCESS_DENIED.
WINBASEAPI HMODULE WINAPI LoadLibraryW(LPCWSTR lpLibFileName);

// LoadLibraryW for a name in the ANSI code page, which is UTF-8 here.
WINBASEAPI HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName);

WINBASEAPI BOOL WINAPI FreeLibrary(HMODULE hLibModule);

// An entry point that the module itself exports (not one of its imports);
// ERROR_PROC_NOT_FOUND otherwise.
WINBASEAPI FARPROC WINAPI GetProcAddress(HMODULE hModule, LPCSTR lpProcName);

#endif
