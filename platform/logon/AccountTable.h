#ifndef KOV_PLATFORM_LOGON_ACCOUNTTABLE_H
#define KOV_PLATFORM_LOGON_ACCOUNTTABLE_H

#include <string>
#include <vector>

#include "Account.h"

namespace winlogon {

// The accounts, in memory. Its text form is a header line and one line an
// account, fields parted by tabs, names in UTF-8:
//   kov-accounts 1
//   <domain> <user> <error> <hash>
class AccountTable {
public:
    // False, leaving the table empty, when the text is not an accounts table.
    bool parse(const std::string& text);
    std::string serialize() const;

    // Null when there is no such account.
    const Account* find(const std::u16string& domain, const std::u16string& user) const;
    // Adds the account, or replaces the one of the same domain and user.
    void put(Account account);
    // Whether a name can be kept in the text form (UTF-8 without control characters).
    static bool isStorableName(const std::u16string& name);

private:
    std::vector<Account> accounts_;
};

}  // namespace winlogon

#endif
