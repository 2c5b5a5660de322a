#ifndef KOV_PLATFORM_LOGON_PASSWORDHASH_H
#define KOV_PLATFORM_LOGON_PASSWORDHASH_H

#include <string>

namespace winlogon {

// Salted SHA-512 crypt(3) hashes ("$6$..."), the only form the accounts
// table keeps. crypt's working memory is wiped after every use.
class PasswordHash {
public:
    // A hash with a fresh random salt; empty when none could be made.
    static std::string make(const char* password);
    // Compares in time that does not depend on where the hashes differ; a
    // hash of any other form never matches.
    static bool matches(const char* password, const std::string& hash);
    // A hash of the same form and cost as every account's, that belongs to no
    // account: checking against it takes as long as checking a real one.
    static const std::string& unknownAccountHash();
};

}  // namespace winlogon

#endif
