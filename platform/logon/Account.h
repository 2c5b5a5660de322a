#ifndef KOV_PLATFORM_LOGON_ACCOUNT_H
#define KOV_PLATFORM_LOGON_ACCOUNT_H

#include <string>

#include "windows.h"

namespace winlogon {

// An account of the stand-in logon: who it is, its password's hash, and the
// Windows error a logon with the right password answers (0: the logon works).
struct Account {
    std::u16string domain;  // empty for the local machine
    std::u16string user;
    DWORD error = ERROR_SUCCESS;
    std::string hash;

    // Whether an account may be set to answer that error.
    static bool isAnswerable(DWORD error);
    // An answerable error written in decimal digits only, as the table and
    // kovaccount's command line hold it: no sign, space or NUL byte, and no
    // number beyond a DWORD, which would wrap round to another error.
    static bool parseError(const std::string& text, DWORD& error);
    // The domain as the table keeps it: "." and null are the local machine.
    static std::u16string domainOf(LPCWSTR domain);
    // Domain and user names compare as Windows compares them, without regard to case.
    static bool sameName(const std::u16string& left, const std::u16string& right);
};

}  // namespace winlogon

#endif
