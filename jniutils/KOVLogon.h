#ifndef KOV_JNIUTILS_KOVLOGON_H
#define KOV_JNIUTILS_KOVLOGON_H

#include "windows.h"

#define KOVLOGON_API extern "C" __attribute__((visibility("default")))

// The outcome of a logon check, as the Java side reads it.
enum LogonResult {
    LOGON_OK = 0,
    // Any other Windows error, or an argument that cannot be read or converted.
    LOGON_FAILED = 1,
    // ERROR_LOGON_FAILURE, NERR_BadUsername.
    LOGON_BAD_CREDENTIALS = 2,
    // ERROR_ACCOUNT_DISABLED, ERROR_ACCOUNT_EXPIRED, ERROR_ACCOUNT_LOCKED_OUT.
    LOGON_ACCOUNT_BLOCKED = 3,
    // ERROR_PASSWORD_EXPIRED, ERROR_PASSWORD_MUST_CHANGE.
    LOGON_PASSWORD_EXPIRED = 4,
};

// Checks a network logon of texts in UTF-8; a null or empty text is passed
// as an empty text. Each text may convert to at most 255 UTF-16 units; one
// that is longer or not valid UTF-8 fails (LOGON_FAILED) without a logon
// attempt and leaves the saved error code as it was.
KOVLOGON_API int kovLogonUserUTF8(const char* domain, const char* user, const char* password);

// Checks a network logon and saves its Windows error code (0 on success).
// A text with a lone surrogate fails (LOGON_FAILED) without a logon attempt
// and leaves the saved error code as it was.
KOVLOGON_API int kovLogonUserW(const WCHAR* domain, const WCHAR* user, const WCHAR* password);

// The Windows error code of the check that saved one last, in any thread of
// the process; 0 before the first.
KOVLOGON_API int getLastError();

#endif
