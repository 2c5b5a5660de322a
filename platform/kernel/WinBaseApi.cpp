// The exported heap, memory and message functions of the kernel stand-in.
#include <string.h>

#include "windows.h"

#include "LocalHeap.h"
#include "MessageFormatter.h"

DWORD WINAPI FormatMessageW(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId,
                            LPWSTR lpBuffer, DWORD nSize, va_list* Arguments) {
    // Only the system's table is carried, so there is no other message source
    // to read; inserts are never filled in (see MessageFormatter).
    static_cast<void>(lpSource);
    static_cast<void>(Arguments);
    return MessageFormatter::format(dwFlags, dwMessageId, dwLanguageId, lpBuffer, nSize);
}

DWORD WINAPI FormatMessageA(DWORD dwFlags, LPCVOID lpSource, DWORD dwMessageId, DWORD dwLanguageId, LPSTR lpBuffer,
                            DWORD nSize, va_list* Arguments) {
    static_cast<void>(lpSource);
    static_cast<void>(Arguments);
    return MessageFormatter::formatAnsi(dwFlags, dwMessageId, dwLanguageId, lpBuffer, nSize);
}

HLOCAL WINAPI LocalFree(HLOCAL hMem) {
    if (hMem == nullptr || LocalHeap::release(hMem)) {
        return nullptr;
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return hMem;
}

PVOID WINAPI SecureZeroMemory(PVOID ptr, SIZE_T cnt) {
    explicit_bzero(ptr, cnt);
    return ptr;
}
