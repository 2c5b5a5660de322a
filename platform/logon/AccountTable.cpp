#include "AccountTable.h"

#include <unicode/ustring.h>

#include <sstream>

namespace winlogon {

namespace {

constexpr const char* header = "kov-accounts 1";

// Runs the conversion twice: the first pass has no buffer and just measures, so
// U_BUFFER_OVERFLOW_ERROR is its normal answer; the second fills the string. The status must be
// reset in between, because ICU functions do nothing when handed a failure.
bool fromUtf8(const std::string& text, std::u16string& converted) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && U_FAILURE(status)) {
        return false;
    }
    converted.assign(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    u_strFromUTF8(&converted[0], length, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status);
}

// Gives an empty string for text that is not well-formed UTF-16, which isStorableName relies on.
std::string toUtf8(const std::u16string& text) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8(nullptr, 0, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    std::string converted(static_cast<std::size_t>(length), '\0');
    status = U_ZERO_ERROR;
    u_strToUTF8(&converted[0], length, &length, text.data(), static_cast<int32_t>(text.size()), &status);
    return U_SUCCESS(status) ? converted : std::string();
}

// Keeps empty fields: "\tann\t0\t$6$x" gives "", "ann", "0" and "$6$x", the empty first field
// being the local machine.
std::vector<std::string> fieldsOf(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

bool parseAccount(const std::string& line, Account& account) {
    const std::vector<std::string> fields = fieldsOf(line);
    if (fields.size() != 4 || fields[3].empty()) {
        return false;
    }
    account.hash = fields[3];
    return fromUtf8(fields[0], account.domain) && fromUtf8(fields[1], account.user) && !account.user.empty() &&
           Account::parseError(fields[2], account.error);
}

}  // namespace

bool AccountTable::parse(const std::string& text) {
    accounts_.clear();
    // A text of no bytes is a valid table without accounts, and needs no header.
    if (text.empty()) {
        return true;
    }
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != header) {
        return false;
    }
    while (std::getline(lines, line)) {
        Account account;
        if (!parseAccount(line, account)) {
            // One bad line voids the whole table, so callers never work with part of it.
            accounts_.clear();
            return false;
        }
        accounts_.push_back(std::move(account));
    }
    return true;
}

std::string AccountTable::serialize() const {
    std::string text = std::string(header) + "\n";
    for (const Account& account : accounts_) {
        text += toUtf8(account.domain) + "\t" + toUtf8(account.user) + "\t" + std::to_string(account.error) + "\t" +
                account.hash + "\n";
    }
    return text;
}

// The pointer leads into the vector, so it must not be used after a later parse or put.
const Account* AccountTable::find(const std::u16string& domain, const std::u16string& user) const {
    for (const Account& account : accounts_) {
        if (Account::sameName(account.domain, domain) && Account::sameName(account.user, user)) {
            return &account;
        }
    }
    return nullptr;
}

void AccountTable::put(Account account) {
    for (Account& existing : accounts_) {
        if (Account::sameName(existing.domain, account.domain) && Account::sameName(existing.user, account.user)) {
            existing = std::move(account);
            return;
        }
    }
    accounts_.push_back(std::move(account));
}

bool AccountTable::isStorableName(const std::u16string& name) {
    for (const char16_t unit : name) {
        // Tab and line feed lie below 0x20; inside a name they would split the field or the line
        // when the text is parsed again.
        if (unit < 0x20 || unit == 0x7F) {
            return false;
        }
    }
    // An empty conversion of a name that is not empty means it has no UTF-8 form; the empty name
    // itself is allowed, for the local domain.
    return !toUtf8(name).empty() || name.empty();
}

}  // namespace winlogon
