#include "Account.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <cstdint>

#include "lmerr.h"

namespace winlogon {

bool Account::isAnswerable(DWORD error) {
    switch (error) {
    case ERROR_SUCCESS:
    case ERROR_LOGON_FAILURE:
    case NERR_BadUsername:
    case ERROR_ACCOUNT_DISABLED:
    case ERROR_ACCOUNT_EXPIRED:
    case ERROR_ACCOUNT_LOCKED_OUT:
    case ERROR_PASSWORD_EXPIRED:
    case ERROR_PASSWORD_MUST_CHANGE:
    case ERROR_LOGON_TYPE_NOT_GRANTED:
        return true;
    default:
        return false;
    }
}

bool Account::parseError(const std::string& text, DWORD& error) {
    uint64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') {
            return false;
        }
        value = value * 10 + static_cast<uint64_t>(digit - '0');
        if (value > UINT32_MAX) {
            return false;
        }
    }
    error = static_cast<DWORD>(value);
    return !text.empty() && isAnswerable(error);
}

std::u16string Account::domainOf(LPCWSTR domain) {
    // The null test has to come first, since a string cannot be built from a null pointer.
    if (domain == nullptr || std::u16string(domain) == u".") {
        return u"";
    }
    return domain;
}

bool Account::sameName(const std::u16string& left, const std::u16string& right) {
    UErrorCode status = U_ZERO_ERROR;
    // A comparison that ICU reports as failed counts as different names, so it can never match an
    // account.
    return u_strCaseCompare(left.data(), static_cast<int32_t>(left.size()), right.data(),
                            static_cast<int32_t>(right.size()), U_FOLD_CASE_DEFAULT, &status) == 0 &&
           U_SUCCESS(status);
}

}  // namespace winlogon
