#ifndef KOV_PLATFORM_STRINGAPISET_H
#define KOV_PLATFORM_STRINGAPISET_H

#include "windef.h"

typedef const CHAR* LPCCH;

#define CP_ACP 0
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008

// Text of a code page to UTF-16. The system's ANSI code page (CP_ACP,
// CP_THREAD_ACP) is UTF-8 on this platform, as on Windows set to use UTF-8
// worldwide; no other code page is installed (ERROR_INVALID_PARAMETER). The
// only flag is MB_ERR_INVALID_CHARS (else ERROR_INVALID_FLAGS): with it,
// invalid UTF-8 (overlong forms, surrogates, beyond U+10FFFF, cut sequences)
// fails with ERROR_NO_UNICODE_TRANSLATION; without it, each invalid part
// becomes U+FFFD. cbMultiByte -1 takes the text through its terminator.
// cchWideChar 0 asks for the length needed; a buffer too small fails with
// ERROR_INSUFFICIENT_BUFFER. Returns the UTF-16 units written, or 0.
WINBASEAPI int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                                          LPWSTR lpWideCharStr, int cchWideChar);

#endif
