#ifndef KOV_PLATFORM_STRINGAPISET_H
#define KOV_PLATFORM_STRINGAPISET_H

#include "windef.h"

typedef const CHAR* LPCCH;
typedef const WCHAR* LPCWCH;
typedef BOOL* LPBOOL;

#define CP_ACP 0
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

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

// UTF-16 to a code page: CP_UTF8, or the ANSI code page (CP_ACP,
// CP_THREAD_ACP), UTF-8 here as well; no other code page is installed
// (ERROR_INVALID_PARAMETER). CP_UTF8 takes only WC_ERR_INVALID_CHARS and no
// default character (ERROR_INVALID_FLAGS, ERROR_INVALID_PARAMETER): with it
// a lone surrogate fails with ERROR_NO_UNICODE_TRANSLATION, without it
// becomes U+FFFD. The ANSI code page takes only WC_NO_BEST_FIT_CHARS (which
// changes nothing, as UTF-8 holds every character): a lone surrogate, which
// no code page holds, becomes the default character (the first byte of
// lpDefaultChar, or "?"), and *lpUsedDefaultChar, when given, tells whether
// one was used. cchWideChar -1 takes the text through its terminator.
// cbMultiByte 0 asks for the size needed; a buffer too small fails with
// ERROR_INSUFFICIENT_BUFFER. Returns the bytes written, or 0.
WINBASEAPI int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                                          LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar,
                                          LPBOOL lpUsedDefaultChar);

#endif
