// LogonUserW of the logon stand-in.
#include <cstdio>
#include <memory>
#include <string>

#include "AccountFile.h"
#include "KernelHandleTable.h"
#include "PasswordHash.h"
#include "SecretUtf8.h"
#include "windows.h"

using winlogon::Account;
using winlogon::AccountFile;
using winlogon::AccountTable;
using winlogon::PasswordHash;
using winlogon::SecretUtf8;

namespace {

// The token of a successful logon; the caller closes it with CloseHandle.
class LogonToken : public KernelObject {};

// The type is validated and otherwise has no influence on the logon.
bool isLogonType(DWORD type) {
    switch (type) {
    case LOGON32_LOGON_INTERACTIVE:
    case LOGON32_LOGON_NETWORK:
    case LOGON32_LOGON_BATCH:
    case LOGON32_LOGON_SERVICE:
    case LOGON32_LOGON_UNLOCK:
    case LOGON32_LOGON_NETWORK_CLEARTEXT:
    case LOGON32_LOGON_NEW_CREDENTIALS:
        return true;
    default:
        return false;
    }
}

bool isProvider(DWORD provider) {
    return provider == LOGON32_PROVIDER_DEFAULT || provider == LOGON32_PROVIDER_WINNT40 ||
           provider == LOGON32_PROVIDER_WINNT50;
}

// Lets a failing check set the last error and return in one statement.
BOOL fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

}  // namespace

BOOL WINAPI LogonUserW(LPCWSTR lpszUsername, LPCWSTR lpszDomain, LPCWSTR lpszPassword, DWORD dwLogonType,
                       DWORD dwLogonProvider, PHANDLE phToken) {
    if (phToken == nullptr) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    *phToken = nullptr;
    if (lpszUsername == nullptr || !isLogonType(dwLogonType) || !isProvider(dwLogonProvider)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    AccountTable table;
    std::string error;
    if (!AccountFile::load(table, error)) {
        std::fprintf(stderr, "logon: %s\n", error.c_str());
        return fail(ERROR_ACCESS_DENIED);
    }
    const Account* account = table.find(Account::domainOf(lpszDomain), lpszUsername);
    const SecretUtf8 password(lpszPassword == nullptr ? u"" : lpszPassword);
    // Unknown users are answered as wrong passwords, as Windows does, and
    // cost the same hash, so that a caller can tell which names exist
    // neither by the answer nor by its time.
    const std::string& hash = account != nullptr ? account->hash : PasswordHash::unknownAccountHash();
    const bool matched = password.valid() && PasswordHash::matches(password.text(), hash);
    if (account == nullptr || !matched) {
        return fail(ERROR_LOGON_FAILURE);
    }
    if (account->error != ERROR_SUCCESS) {
        return fail(account->error);
    }
    *phToken = KernelHandleTable::open(std::make_unique<LogonToken>());
    return TRUE;
}
