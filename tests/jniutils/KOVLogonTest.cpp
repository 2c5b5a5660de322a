#include <gtest/gtest.h>

#include <string>

#include "KOVLogon.h"
#include "KernelHandleTable.h"
#include "LogonLimits.h"
#include "RecordingLogonUser.h"
#include "StandInAccounts.h"
#include "TemporaryStateFolder.h"

namespace {

using kovtest::LogonLimits;
using kovtest::StandInAccounts;

class KOVLogonTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(StandInAccounts::add("CORP", "alice", "secret"), 0);
        ASSERT_EQ(StandInAccounts::add("CORP", "locked", "secret", ERROR_ACCOUNT_LOCKED_OUT), 0);
        kovtest::clearRecordedLogons();
    }

    // Leaves a saved error code that no refused argument could have set.
    void saveLockedOutError() {
        ASSERT_EQ(kovLogonUserUTF8("CORP", "locked", "secret"), LOGON_ACCOUNT_BLOCKED);
        ASSERT_EQ(getLastError(), ERROR_ACCOUNT_LOCKED_OUT);
        // Drops this logon from the record, so that a caller finding it empty knows its own call
        // made no attempt.
        kovtest::clearRecordedLogons();
    }

    kovtest::TemporaryStateFolder state;
};

// User, domain and password differ from one another, so a swap of two arguments shows up in the
// recorded call.
TEST_F(KOVLogonTest, ANetworkLogonIsAskedForWithTheUserFirst) {
    EXPECT_EQ(kovLogonUserUTF8("CORP", "alice", "secret"), LOGON_OK);
    EXPECT_EQ(getLastError(), 0);
    const std::vector<kovtest::LogonCall> calls = kovtest::recordedLogons();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].user, u"alice");
    EXPECT_EQ(calls[0].domain, u"CORP");
    EXPECT_EQ(calls[0].password, u"secret");
    EXPECT_EQ(calls[0].logonType, static_cast<DWORD>(LOGON32_LOGON_NETWORK));
    EXPECT_EQ(calls[0].provider, static_cast<DWORD>(LOGON32_PROVIDER_DEFAULT));
}

TEST_F(KOVLogonTest, TheTokenOfASuccessfulLogonIsClosed) {
    ASSERT_EQ(kovLogonUserUTF8("CORP", "alice", "secret"), LOGON_OK);
    const std::vector<kovtest::LogonCall> calls = kovtest::recordedLogons();
    ASSERT_EQ(calls.size(), 1u);
    ASSERT_NE(calls[0].token, nullptr);
    EXPECT_FALSE(CloseHandle(calls[0].token)) << "already closed";
    EXPECT_EQ(KernelHandleTable::openCount(), 0u);
}

// The account is added under "." but the recorded domain stays empty: the text is passed on as
// given, not replaced on the way. A null user arrives as an empty one and still makes a third
// logon, which finds no account.
TEST_F(KOVLogonTest, NullAndEmptyTextsArePassedAsEmptyTexts) {
    ASSERT_EQ(StandInAccounts::add(".", "local", ""), 0);
    kovtest::clearRecordedLogons();
    EXPECT_EQ(kovLogonUserUTF8(nullptr, "local", nullptr), LOGON_OK);
    EXPECT_EQ(kovLogonUserUTF8("", "local", ""), LOGON_OK);
    EXPECT_EQ(kovLogonUserUTF8("", nullptr, ""), LOGON_BAD_CREDENTIALS);
    const std::vector<kovtest::LogonCall> calls = kovtest::recordedLogons();
    ASSERT_EQ(calls.size(), 3u);
    for (const kovtest::LogonCall& call : calls) {
        EXPECT_EQ(call.domain, u"") << "an empty text, not a null pointer";
        EXPECT_EQ(call.password, u"");
    }
    EXPECT_EQ(calls[2].user, u"");
}

TEST_F(KOVLogonTest, TextsBeyondTheLimitOrNotUtf8AreRefusedWithoutALogon) {
    ASSERT_EQ(StandInAccounts::add(LogonLimits::domain(), LogonLimits::user(), LogonLimits::password()), 0);
    kovtest::clearRecordedLogons();
    // This logon has to succeed first. It shows that the limit counts units, not bytes, since the
    // user takes 510 bytes for its 255 units, and that the unit added below is what makes a text
    // too long.
    EXPECT_EQ(kovLogonUserUTF8(LogonLimits::domain().c_str(), LogonLimits::user().c_str(),
                               LogonLimits::password().c_str()),
              LOGON_OK)
        << "255 units each";

    struct Case {
        const char* name;
        std::string domain;
        std::string user;
        std::string password;
    };
    // C0 AF spells the slash, 2F, in two bytes where one is enough, which UTF-8 forbids.
    const std::string overlong = "a\xC0\xAF";
    const Case cases[] = {
        {"domain of 256 units", LogonLimits::domain() + "x", "alice", "secret"},
        {"user of 256 units", "CORP", LogonLimits::user() + "x", "secret"},
        {"password of 256 units", "CORP", "alice", LogonLimits::password() + "x"},
        {"password of 128 pairs", "CORP", "alice", LogonLimits::repeated("\xF0\x9F\x94\x91", 128)},
        {"domain not UTF-8", "CO\xFFRP", "alice", "secret"},
        {"user with an overlong form", "CORP", overlong, "secret"},
        {"password with an encoded surrogate", "CORP", "alice", "se\xED\xA0\x80"},
        {"password cut in a sequence", "CORP", "alice", "secret\xE2\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveLockedOutError();
        EXPECT_EQ(kovLogonUserUTF8(c.domain.c_str(), c.user.c_str(), c.password.c_str()), LOGON_FAILED);
        EXPECT_TRUE(kovtest::recordedLogons().empty()) << "no logon attempt";
        EXPECT_EQ(getLastError(), ERROR_ACCOUNT_LOCKED_OUT) << "the saved error code stays";
    }
}

TEST_F(KOVLogonTest, WideTextsGoToTheLogonAsTheyAre) {
    EXPECT_EQ(kovLogonUserW(u"corp", u"ALICE", u"secret"), LOGON_OK);
    // Unlike the UTF-8 call, this one hands a null user on as null, so the logon itself refuses it
    // and its error is saved; the record therefore holds two calls.
    EXPECT_EQ(kovLogonUserW(u"CORP", nullptr, u"secret"), LOGON_FAILED);
    EXPECT_EQ(getLastError(), ERROR_INVALID_PARAMETER) << "the logon refused a null user";
    const std::vector<kovtest::LogonCall> calls = kovtest::recordedLogons();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].user, u"ALICE");
    EXPECT_EQ(calls[1].user, std::nullopt);
}

TEST_F(KOVLogonTest, WideTextsWithALoneSurrogateAreRefusedWithoutALogon) {
    struct Case {
        const char* name;
        const char16_t* domain;
        const char16_t* user;
        const char16_t* password;
    };
    const Case cases[] = {
        {"high surrogate last in the password", u"CORP", u"alice", u"secret\xD83D"},
        {"low surrogate first in the user", u"CORP", u"\xDE00" u"alice", u"secret"},
        {"high surrogate before a letter in the domain", u"CO\xD800RP", u"alice", u"secret"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveLockedOutError();
        EXPECT_EQ(kovLogonUserW(c.domain, c.user, c.password), LOGON_FAILED);
        EXPECT_TRUE(kovtest::recordedLogons().empty()) << "no logon attempt";
        EXPECT_EQ(getLastError(), ERROR_ACCOUNT_LOCKED_OUT) << "the saved error code stays";
    }
    ASSERT_EQ(StandInAccounts::add("CORP", "emoji", "p\xF0\x9F\x98\x80ss"), 0);
    EXPECT_EQ(kovLogonUserW(u"CORP", u"emoji", u"p\U0001F600ss"), LOGON_OK) << "a pair is no lone surrogate";
}

}  // namespace
