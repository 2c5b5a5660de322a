#ifndef KOV_PLATFORM_PROCESSENV_H
#define KOV_PLATFORM_PROCESSENV_H

#include "windef.h"

// The value of an environment variable. When nSize is large enough, copies it
// with its terminator and returns its length; otherwise returns the size the
// buffer needs, terminator included, and copies nothing. 0 with
// ERROR_ENVVAR_NOT_FOUND when the variable is not set.
WINBASEAPI DWORD WINAPI GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize);

// Sets a variable of this process, or removes it when lpValue is NULL.
// ERROR_INVALID_PARAMETER for an empty name or one holding "=".
WINBASEAPI BOOL WINAPI SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue);

// The buffer protocol of GetEnvironmentVariableA.
WINBASEAPI DWORD WINAPI GetCurrentDirectoryA(DWORD nBufferLength, LPSTR lpBuffer);

// ERROR_PATH_NOT_FOUND for a folder that does not exist, ERROR_DIRECTORY for
// a path that is no folder.
WINBASEAPI BOOL WINAPI SetCurrentDirectoryA(LPCSTR lpPathName);

#endif
