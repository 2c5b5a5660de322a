#ifndef KOV_TESTS_SUPPORT_STANDINACCOUNTS_H
#define KOV_TESTS_SUPPORT_STANDINACCOUNTS_H

#include <cstdint>
#include <string>

namespace kovtest {

// Accounts of the stand-in logon, added the way an operator adds them: with
// the kovaccount command, the password on its standard input.
class StandInAccounts {
public:
    // The command's exit code; 0 when the account was saved.
    static int add(const std::string& domain, const std::string& user, const std::string& password,
                   uint32_t error = 0);
    // Runs kovaccount with these arguments after "add" and that standard input.
    static int run(const std::string& arguments, const std::string& input);
};

}  // namespace kovtest

#endif
