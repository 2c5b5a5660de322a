#ifndef KOV_PLATFORM_LOGON_ACCOUNTFILE_H
#define KOV_PLATFORM_LOGON_ACCOUNTFILE_H

#include <string>

#include "AccountTable.h"

namespace winlogon {

// The accounts table "accounts" in the platform state folder, read afresh on
// every logon. It holds hashes only, never a password.
class AccountFile {
public:
    // False, with the reason, when the folder is refused or the file is no table.
    static bool load(AccountTable& table, std::string& error);
    // Adds or replaces the account under the writers' lock.
    static bool put(const Account& account, std::string& error);
};

}  // namespace winlogon

#endif
