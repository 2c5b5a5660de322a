#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "KernelHandleTable.h"
#include "RecordingCrypt.h"
#include "StandInAccounts.h"
#include "TemporaryStateFolder.h"
#include "lmerr.h"
#include "windows.h"

namespace {

using kovtest::StandInAccounts;

// The same secret in two encodings, narrow for adding accounts and wide for logging on, so both
// must change together. The near misses in the tests differ from it in the case of one letter.
constexpr const char* password = "Corr3ct horse";
constexpr const char16_t* widePassword = u"Corr3ct horse";

class LogonUserTest : public ::testing::Test {
protected:
    // The logon's error, ERROR_SUCCESS after a logon whose token closed.
    DWORD logon(LPCWSTR domain, LPCWSTR user, LPCWSTR secret, DWORD type = LOGON32_LOGON_NETWORK,
                DWORD provider = LOGON32_PROVIDER_DEFAULT) {
        // Starts as a value other than null, so the null check after a failure proves that
        // LogonUserW wrote to it.
        HANDLE token = INVALID_HANDLE_VALUE;
        SetLastError(ERROR_SUCCESS);
        if (!LogonUserW(user, domain, secret, type, provider, &token)) {
            const DWORD error = GetLastError();
            EXPECT_EQ(token, nullptr) << "a failed logon leaves no token";
            return error;
        }
        EXPECT_TRUE(CloseHandle(token));
        EXPECT_FALSE(CloseHandle(token)) << "the token closes once";
        return ERROR_SUCCESS;
    }

    kovtest::TemporaryStateFolder state;
};

struct AccountCase {
    const char* user;
    DWORD error;
};

const AccountCase accountCases[] = {
    {"works", ERROR_SUCCESS},
    {"refused", ERROR_LOGON_FAILURE},
    {"unknownname", NERR_BadUsername},
    {"disabled", ERROR_ACCOUNT_DISABLED},
    {"expired", ERROR_ACCOUNT_EXPIRED},
    {"lockedout", ERROR_ACCOUNT_LOCKED_OUT},
    {"oldpassword", ERROR_PASSWORD_EXPIRED},
    {"mustchange", ERROR_PASSWORD_MUST_CHANGE},
    {"nonetwork", ERROR_LOGON_TYPE_NOT_GRANTED},
};

// Copies each char into one UTF-16 unit, which is right for ASCII only: a two-byte UTF-8 letter
// would become two wrong units.
std::u16string wide(const char* ascii) { return std::u16string(ascii, ascii + std::char_traits<char>::length(ascii)); }

TEST_F(LogonUserTest, TheRightPasswordGetsTheErrorTheAccountIsSetTo) {
    for (const AccountCase& c : accountCases) {
        ASSERT_EQ(StandInAccounts::add("CORP", c.user, password, c.error), 0) << c.user;
    }
    for (const AccountCase& c : accountCases) {
        SCOPED_TRACE(c.user);
        EXPECT_EQ(logon(u"CORP", wide(c.user).c_str(), widePassword), c.error);
        // Only the case of the last letter is wrong. With the right password lockedout gets
        // ERROR_ACCOUNT_LOCKED_OUT, but here it must get plain ERROR_LOGON_FAILURE.
        EXPECT_EQ(logon(u"CORP", wide(c.user).c_str(), u"Corr3ct horsE"), static_cast<DWORD>(ERROR_LOGON_FAILURE))
            << "a wrong password tells nothing of the account";
    }
    EXPECT_EQ(KernelHandleTable::openCount(), 0u);
}

TEST_F(LogonUserTest, NamesIgnoreCaseAndTheLocalMachineHasThreeSpellings) {
    // Letters outside ASCII make sure that case is folded by character and not just for A to Z.
    ASSERT_EQ(StandInAccounts::add("Sales-Ærø", "Jürgen", password), 0);
    ASSERT_EQ(StandInAccounts::add(".", "operator", password), 0);
    EXPECT_EQ(logon(u"SALES-æRØ", u"JÜRGEN", widePassword), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(logon(u"sales-ærø", u"jürgen", u"corr3ct horse"), static_cast<DWORD>(ERROR_LOGON_FAILURE))
        << "passwords do not ignore case";
    // The cast gives all entries one type; with a bare nullptr the list's element type could not
    // be deduced.
    for (const LPCWSTR local : {static_cast<LPCWSTR>(nullptr), u"", u"."}) {
        EXPECT_EQ(logon(local, u"Operator", widePassword), static_cast<DWORD>(ERROR_SUCCESS));
    }
    EXPECT_EQ(logon(u"CORP", u"operator", widePassword), static_cast<DWORD>(ERROR_LOGON_FAILURE))
        << "a local account is not one of a domain";
}

TEST_F(LogonUserTest, UnknownUsersAndUnusablePasswordsFailAsWrongPasswords) {
    // The character is four bytes in UTF-8 and a surrogate pair in UTF-16, so the logon below
    // matches only if the pair is joined.
    ASSERT_EQ(StandInAccounts::add("CORP", "emoji", "p\xF0\x9F\x98\x80ss"), 0);
    EXPECT_EQ(logon(u"CORP", u"emoji", u"p\U0001F600ss"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(logon(u"CORP", u"nobody", widePassword), static_cast<DWORD>(ERROR_LOGON_FAILURE));
    EXPECT_EQ(logon(u"CORP", u"emoji", u"p\xD83Dss"), static_cast<DWORD>(ERROR_LOGON_FAILURE)) << "lone surrogate";
    EXPECT_EQ(logon(u"CORP", u"emoji", nullptr), static_cast<DWORD>(ERROR_LOGON_FAILURE));
    ASSERT_EQ(StandInAccounts::add("CORP", "blank", ""), 0);
    EXPECT_EQ(logon(u"CORP", u"blank", nullptr), static_cast<DWORD>(ERROR_SUCCESS)) << "no password is the empty one";
}

// What checking against a setting costs: its method and rounds, the default
// rounds when it names none.
std::string costOf(const std::string& setting) {
    const std::string rounds = "$6$rounds=";
    if (setting.compare(0, rounds.size(), rounds) == 0) {
        return setting.substr(0, setting.find('$', rounds.size()));
    }
    return setting.substr(0, 3);
}

TEST_F(LogonUserTest, AnUnknownNameCostsTheSameHashAsAWrongPassword) {
    ASSERT_EQ(StandInAccounts::add("CORP", "alice", password), 0);
    kovtest::clearRecordedCryptSettings();
    ASSERT_EQ(logon(u"CORP", u"alice", u"wrong"), static_cast<DWORD>(ERROR_LOGON_FAILURE));
    const std::vector<std::string> known = kovtest::recordedCryptSettings();
    ASSERT_EQ(known.size(), 1u);
    ASSERT_EQ(costOf(known[0]), "$6$");

    struct Case {
        const char* name;
        LPCWSTR domain;
        LPCWSTR user;
        LPCWSTR secret;
    };
    const Case cases[] = {
        {"unknown user", u"CORP", u"nobody", u"wrong"},
        {"unknown domain", u"ELSEWHERE", u"alice", widePassword},
        {"no such local account", nullptr, u"alice", widePassword},
        {"empty user and password", u"CORP", u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kovtest::clearRecordedCryptSettings();
        EXPECT_EQ(logon(c.domain, c.user, c.secret), static_cast<DWORD>(ERROR_LOGON_FAILURE));
        const std::vector<std::string> settings = kovtest::recordedCryptSettings();
        ASSERT_EQ(settings.size(), 1u) << "hashed once, as a known user's password is";
        EXPECT_EQ(costOf(settings[0]), costOf(known[0]));
        EXPECT_NE(settings[0], known[0]) << "against no account's hash";
    }
}

TEST_F(LogonUserTest, ArgumentsWindowsRefusesAreRefused) {
    ASSERT_EQ(StandInAccounts::add("CORP", "works", password), 0);
    EXPECT_EQ(logon(u"CORP", nullptr, widePassword), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(logon(u"CORP", u"works", widePassword, 0), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(logon(u"CORP", u"works", widePassword, LOGON32_LOGON_NETWORK, 1),
              static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // A second type succeeds, so type 0 above fails for its value and not for differing from the
    // network type.
    EXPECT_EQ(logon(u"CORP", u"works", widePassword, LOGON32_LOGON_INTERACTIVE), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_FALSE(LogonUserW(u"works", u"CORP", widePassword, LOGON32_LOGON_NETWORK, 0, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(LogonUserTest, TheTableHoldsSaltedHashesOnlyAndOnlyItsOwnerReadsIt) {
    ASSERT_EQ(StandInAccounts::add("CORP", "first", password), 0);
    ASSERT_EQ(StandInAccounts::add("CORP", "second", password), 0);
    const std::string table = kovtest::TemporaryStateFolder::contentOf(state.fileOf("accounts"));
    EXPECT_EQ(table.find(password), std::string::npos);
    const std::size_t first = table.find("\t$6$");
    // If the first search found nothing, first + 1 wraps around to 0 and this search fails too, so
    // one ASSERT covers both.
    const std::size_t second = table.find("\t$6$", first + 1);
    ASSERT_NE(second, std::string::npos) << table;
    // Twenty characters are the tab, the three of $6$ and the 16 after them, where crypt puts the
    // salt.
    EXPECT_NE(table.substr(first, 20), table.substr(second, 20)) << "each hash has its own salt";
    struct stat status {};
    ASSERT_EQ(stat(state.fileOf("accounts").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(LogonUserTest, AddingAgainReplacesTheAccount) {
    ASSERT_EQ(StandInAccounts::add("CORP", "alice", "old", ERROR_ACCOUNT_LOCKED_OUT), 0);
    // The names differ only in case and no error is given. Had the old error stayed, the next
    // logon would answer ERROR_ACCOUNT_LOCKED_OUT.
    ASSERT_EQ(StandInAccounts::add("corp", "ALICE", "new"), 0);
    EXPECT_EQ(logon(u"CORP", u"alice", u"new"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(logon(u"CORP", u"alice", u"old"), static_cast<DWORD>(ERROR_LOGON_FAILURE));
}

TEST_F(LogonUserTest, TheCommandRefusesWhatItCannotKeep) {
    struct Case {
        const char* name;
        std::string arguments;
        std::string input;
        int exitCode;
    };
    const Case cases[] = {
        {"an error no account answers", "--error 5 CORP bob", "pw\n", 2},
        {"an error that is no number", "--error locked CORP bob", "pw\n", 2},
        {"no user", "CORP ''", "pw\n", 1},
        {"a tab in a name", "CORP 'b\tob'", "pw\n", 1},
        {"a password that is not UTF-8", "CORP bob", "p\xFFw\n", 1},
        {"a password with a NUL byte", "CORP bob", std::string("p\0w\n", 4), 1},
        {"a password too long", "CORP bob", std::string(1024, 'p') + "\n", 1},
        {"missing user", "CORP", "pw\n", 2},
        {"an error that wraps round to one an account answers", "--error 4294968622 CORP bob", "pw\n", 2},
        {"an error with a sign", "--error +1326 CORP bob", "pw\n", 2},
        {"an error after a space", "--error ' 1326' CORP bob", "pw\n", 2},
        {"a line end of CR LF is no part of the password", "CORP crlf", "pw\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StandInAccounts::run(c.arguments, c.input), c.exitCode);
    }
    EXPECT_EQ(logon(u"CORP", u"crlf", u"pw"), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(logon(u"CORP", u"bob", u"pw"), static_cast<DWORD>(ERROR_LOGON_FAILURE)) << "no bob was added";
}

TEST_F(LogonUserTest, ADamagedTableOrARefusedFolderDeniesEveryLogon) {
    ASSERT_EQ(StandInAccounts::add("CORP", "works", password), 0);
    // The added line has three fields and no hash. The entry for works is untouched, yet its logon
    // is denied as well, so one bad line spoils the whole table.
    std::ofstream(state.fileOf("accounts"), std::ios::app) << "CORP\tintruder\t0\n";
    EXPECT_EQ(logon(u"CORP", u"works", widePassword), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    EXPECT_EQ(StandInAccounts::add("CORP", "other", password), 1) << "a damaged table is not rewritten";

    ASSERT_EQ(chmod(state.path().c_str(), 0755), 0);
    EXPECT_EQ(logon(u"CORP", u"works", widePassword), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST_F(LogonUserTest, AnErrorFieldOtherThanDecimalDigitsDamagesTheTable) {
    struct Case {
        const char* name;
        std::string field;
        DWORD answer;
    };
    const Case cases[] = {
        {"digits as written", "1326", ERROR_LOGON_FAILURE},
        {"a leading zero", "01326", ERROR_LOGON_FAILURE},
        {"digits, a NUL byte and more", std::string("1326\0junk", 9), ERROR_ACCESS_DENIED},
        {"NUL bytes only", std::string(3, '\0'), ERROR_ACCESS_DENIED},
        {"beyond a DWORD, wrapping round to 1326", "4294968622", ERROR_ACCESS_DENIED},
        {"negative, wrapping round to 1326", "-4294965970", ERROR_ACCESS_DENIED},
        {"a sign", "+0", ERROR_ACCESS_DENIED},
        {"a space first", " 0", ERROR_ACCESS_DENIED},
    };
    ASSERT_EQ(StandInAccounts::add("CORP", "works", password), 0);
    const std::string table = kovtest::TemporaryStateFolder::contentOf(state.fileOf("accounts"));
    const std::size_t error = table.find("\t0\t");
    ASSERT_NE(error, std::string::npos) << table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(state.fileOf("accounts"), std::ios::binary | std::ios::trunc)
            << table.substr(0, error + 1) << c.field << table.substr(error + 2);
        EXPECT_EQ(logon(u"CORP", u"works", widePassword), c.answer);
    }
}

}  // namespace
