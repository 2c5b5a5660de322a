#ifndef KOV_PLATFORM_LOGONUSERAPI_H
#define KOV_PLATFORM_LOGONUSERAPI_H

// LogonUserW, which Windows declares in winbase.h.
#include "windef.h"

#ifndef WINADVAPI
#define WINADVAPI extern "C" __attribute__((visibility("default")))
#endif

typedef HANDLE* PHANDLE;

#define LOGON32_LOGON_INTERACTIVE 2
#define LOGON32_LOGON_NETWORK 3
#define LOGON32_LOGON_BATCH 4
#define LOGON32_LOGON_SERVICE 5
#define LOGON32_LOGON_UNLOCK 7
#define LOGON32_LOGON_NETWORK_CLEARTEXT 8
#define LOGON32_LOGON_NEW_CREDENTIALS 9

#define LOGON32_PROVIDER_DEFAULT 0
#define LOGON32_PROVIDER_WINNT40 2
#define LOGON32_PROVIDER_WINNT50 3

// Checks an account of this platform's accounts table (see README; the
// kovaccount command adds accounts). A null or "." domain is the local
// machine. Domain and user name compare without regard to case. On success
// *phToken is a token to be closed with CloseHandle; on failure it is NULL
// and GetLastError tells why: ERROR_LOGON_FAILURE for an unknown user or a
// wrong password, else the error the account is set to answer (disabled,
// expired, locked out, password expired or to be changed, logon type not
// granted). ERROR_ACCESS_DENIED when the platform state folder is refused or
// the accounts table is damaged.
WINADVAPI BOOL WINAPI LogonUserW(LPCWSTR lpszUsername, LPCWSTR lpszDomain, LPCWSTR lpszPassword, DWORD dwLogonType,
                                 DWORD dwLogonProvider, PHANDLE phToken);

#endif
