#include "KOVLogon.h"

#include <atomic>

#include "KOVWideBuffer.h"
#include "lmerr.h"

namespace {

// One value for the whole process, as the Java side expects; atomic so that
// checks on several threads at once are no data race.
std::atomic<DWORD> savedError{ERROR_SUCCESS};

LogonResult resultOf(DWORD error) {
    switch (error) {
    case ERROR_LOGON_FAILURE:
    case NERR_BadUsername:
        return LOGON_BAD_CREDENTIALS;
    case ERROR_ACCOUNT_DISABLED:
    case ERROR_ACCOUNT_EXPIRED:
    case ERROR_ACCOUNT_LOCKED_OUT:
        return LOGON_ACCOUNT_BLOCKED;
    case ERROR_PASSWORD_EXPIRED:
    case ERROR_PASSWORD_MUST_CHANGE:
        return LOGON_PASSWORD_EXPIRED;
    default:
        return LOGON_FAILED;
    }
}

bool isHighSurrogate(WCHAR unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(WCHAR unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Whether every surrogate of the text stands in a pair. A null text is left
// for the logon to judge.
bool isWellFormed(const WCHAR* text) {
    for (; text != nullptr && *text != 0; ++text) {
        if (isHighSurrogate(text[0]) && isLowSurrogate(text[1])) {
            ++text;
        } else if (isHighSurrogate(text[0]) || isLowSurrogate(text[0])) {
            return false;
        }
    }
    return true;
}

}  // namespace

int kovLogonUserUTF8(const char* domain, const char* user, const char* password) {
    KOVWideBuffer domainText;
    KOVWideBuffer userText;
    KOVWideBuffer passwordText;
    if (!domainText.assignUtf8(domain) || !userText.assignUtf8(user) || !passwordText.assignUtf8(password)) {
        return LOGON_FAILED;
    }
    return kovLogonUserW(domainText.text(), userText.text(), passwordText.text());
}

int kovLogonUserW(const WCHAR* domain, const WCHAR* user, const WCHAR* password) {
    // A lone surrogate names no account and is no password: the logon would
    // read it as some other text.
    if (!isWellFormed(domain) || !isWellFormed(user) || !isWellFormed(password)) {
        return LOGON_FAILED;
    }
    HANDLE token = INVALID_HANDLE_VALUE;
    LogonResult result = LOGON_OK;
    if (LogonUserW(user, domain, password, LOGON32_LOGON_NETWORK, LOGON32_PROVIDER_DEFAULT, &token)) {
        savedError.store(ERROR_SUCCESS, std::memory_order_relaxed);
    } else {
        const DWORD error = GetLastError();
        savedError.store(error, std::memory_order_relaxed);
        result = resultOf(error);
    }
    // A failed logon leaves NULL in the token; only a real token is closed.
    if (token != INVALID_HANDLE_VALUE && token != nullptr) {
        CloseHandle(token);
    }
    return result;
}

int getLastError() { return static_cast<int32_t>(savedError.load(std::memory_order_relaxed)); }
