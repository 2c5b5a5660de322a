#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "JvmTest.h"
#include "KernelHandleTable.h"
#include "LogonLimits.h"
#include "StandInAccounts.h"
#include "TemporaryStateFolder.h"
#include "lmerr.h"

namespace kovtest {
namespace {

constexpr const char* validatorClass = "com/norvak/kov/utils/winauth/KOVUtilsWinUserValidator";
constexpr const char* validateSignature = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I";
// The same password in both encodings. The two have to be changed together, or accounts added with
// one no longer match checks made with the other. The letter outside ASCII gives the encodings
// different bytes.
constexpr const char* secret = "N0-trace\xC3\xA4of-me";  // "N0-traceäof-me"
constexpr const char16_t* javaSecret = u"N0-trace\u00E4of-me";

std::u16string utf16(const std::string& utf8) {
    // A UTF-8 byte yields at most one UTF-16 unit, so this is room enough: the 510 bytes of
    // LogonLimits::user() become 255 units. The length passed to the call leaves out the
    // terminator, so none is counted in the result. Bytes that are not UTF-8 make the call return
    // 0 and the text empty.
    std::u16string text(utf8.size() + 1, u'\0');
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                                          &text[0], static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(units > 0 ? units : 0));
    return text;
}

class KOVUtilsWinUserValidatorTest : public JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // looked for before the JVM is used.
        if (HasFatalFailure()) {
            return;
        }
        // Its class loads kovlogon by name.
        validator_ = newObject(validatorClass);
        ASSERT_NE(validator_, nullptr) << takePendingException().value_or(PendingJavaException{}).describe();
        ASSERT_EQ(StandInAccounts::add("CORP", "locked", "pw", ERROR_ACCOUNT_LOCKED_OUT), 0);
    }

    jint validate(const JavaText::Text& domain, const JavaText::Text& user, const JavaText::Text& password) {
        // A missing text becomes a Java null, while an empty text stays an empty Java string. The
        // tests rely on the difference: null is refused with 1, empty is passed on to the logon.
        const auto java = [this](const JavaText::Text& text) { return text ? javaString(*text) : nullptr; };
        return callInt(validator_, "validateUser", validateSignature, java(domain), java(user), java(password));
    }

    jint lastError() { return callInt(validator_, "getLastError", "()I"); }

    void saveLockedOutError() {
        ASSERT_EQ(validate(u"CORP", u"locked", u"pw"), 3);
        ASSERT_EQ(lastError(), ERROR_ACCOUNT_LOCKED_OUT);
    }

    TemporaryStateFolder state;
    jobject validator_ = nullptr;
};

struct Outcome {
    const char* user;
    uint32_t accountError;
    jint result;
};

// Result 1 is shared by a logon error outside the other groups, as in the last row, and by refused
// arguments; only the saved error tells the two apart.
const Outcome outcomes[] = {
    {"works", ERROR_SUCCESS, 0},
    {"refused", ERROR_LOGON_FAILURE, 2},
    {"badname", NERR_BadUsername, 2},
    {"disabled", ERROR_ACCOUNT_DISABLED, 3},
    {"expired", ERROR_ACCOUNT_EXPIRED, 3},
    {"lockedout", ERROR_ACCOUNT_LOCKED_OUT, 3},
    {"oldpassword", ERROR_PASSWORD_EXPIRED, 4},
    {"mustchange", ERROR_PASSWORD_MUST_CHANGE, 4},
    {"nonetwork", ERROR_LOGON_TYPE_NOT_GRANTED, 1},
};

TEST_F(KOVUtilsWinUserValidatorTest, EveryWindowsErrorSortsIntoItsResult) {
    for (const Outcome& o : outcomes) {
        ASSERT_EQ(StandInAccounts::add("CORP", o.user, secret, o.accountError), 0);
    }
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.user);
        const std::u16string user(o.user, o.user + std::char_traits<char>::length(o.user));
        EXPECT_EQ(validate(u"corp", user, javaSecret), o.result);
        EXPECT_EQ(lastError(), static_cast<jint>(o.accountError));
    }
    EXPECT_EQ(validate(u"CORP", u"works", u"wrong"), 2);
    EXPECT_EQ(lastError(), ERROR_LOGON_FAILURE);
    EXPECT_EQ(validate(u"CORP", u"nobody", javaSecret), 2) << "an unknown user is a wrong password";
    EXPECT_EQ(lastError(), ERROR_LOGON_FAILURE);
    EXPECT_EQ(KernelHandleTable::openCount(), 0u) << "every token is closed";
}

TEST_F(KOVUtilsWinUserValidatorTest, TextsOf255UnitsPassAndOf256AreRefusedWithoutALogon) {
    const std::u16string domain = utf16(LogonLimits::domain());
    const std::u16string user = utf16(LogonLimits::user());
    const std::u16string password = utf16(LogonLimits::password());
    ASSERT_EQ(domain.size(), 255u);
    ASSERT_EQ(user.size(), 255u);
    ASSERT_EQ(password.size(), 255u);
    ASSERT_EQ(StandInAccounts::add(LogonLimits::domain(), LogonLimits::user(), LogonLimits::password()), 0);
    EXPECT_EQ(validate(domain, user, password), 0) << "a password beyond the BMP arrives whole";
    EXPECT_EQ(lastError(), 0);

    struct Case {
        const char* name;
        JavaText::Text domain;
        JavaText::Text user;
        JavaText::Text password;
    };
    // Two arguments keep values that were just accepted, so the refusal can only come from the
    // third.
    const Case cases[] = {
        {"domain of 256", domain + u"x", user, password},
        {"user of 256", domain, user + u"x", password},
        {"password of 256", domain, user, password + u"x"},
        {"null domain", std::nullopt, user, password},
        {"null user", domain, std::nullopt, password},
        {"null password", domain, user, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The accepted logon above left 0. Had one of these calls reached the logon, it would have
        // replaced the code saved here, as an unknown user does with ERROR_LOGON_FAILURE.
        saveLockedOutError();
        EXPECT_EQ(validate(c.domain, c.user, c.password), 1);
        EXPECT_EQ(lastError(), ERROR_ACCOUNT_LOCKED_OUT) << "no logon was attempted";
    }
}

TEST_F(KOVUtilsWinUserValidatorTest, AnEmptyDomainIsTheLocalMachine) {
    ASSERT_EQ(StandInAccounts::add(".", "operator", secret), 0);
    EXPECT_EQ(validate(u"", u"Operator", javaSecret), 0);
    EXPECT_EQ(validate(u"", u"", javaSecret), 2) << "an empty user is passed on, and unknown";
}

// A U+0000 would end the text early, and a lone surrogate has no meaning:
// either way the logon would check other credentials than the Java side holds.
TEST_F(KOVUtilsWinUserValidatorTest, ANulOrALoneSurrogateIsRefusedWithoutALogon) {
    ASSERT_EQ(StandInAccounts::add("CORP", "alice", "S3cret-pw"), 0);
    ASSERT_EQ(StandInAccounts::add(".", "alice", "S3cret-pw"), 0);
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::u16string domain;
        std::u16string user;
        std::u16string password;
    };
    const Case cases[] = {
        {"NUL in the password", u"CORP", u"alice", u"S3cret-pw\0anything"s},
        {"NUL at the password's end", u"CORP", u"alice", u"S3cret-pw\0"s},
        {"NUL in the user", u"CORP", u"alice\0evil"s, u"S3cret-pw"},
        {"NUL first in the domain", u"\0CORP"s, u"alice", u"S3cret-pw"},
        {"high surrogate alone in the password", u"CORP", u"alice", u"S3cret-pw\xD800"},
        {"low surrogate alone in the password", u"CORP", u"alice", u"\xDC00S3cret-pw"},
        {"a pair the wrong way round in the user", u"CORP", u"ali\xDE00\xD83D" u"ce", u"S3cret-pw"},
        {"high surrogate alone in the domain", u"CO\xDBFFRP", u"alice", u"S3cret-pw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        saveLockedOutError();
        EXPECT_EQ(validate(c.domain, c.user, c.password), 1);
        EXPECT_EQ(lastError(), ERROR_ACCOUNT_LOCKED_OUT) << "no logon was attempted";
    }
    EXPECT_EQ(validate(u"CORP", u"alice", u"S3cret-pw"), 0) << "the credentials without the extra text work";
}

TEST_F(KOVUtilsWinUserValidatorTest, ConcurrentChecksEachGetTheirOwnResult) {
    ASSERT_EQ(StandInAccounts::add("CORP", "works", secret), 0);
    ASSERT_EQ(StandInAccounts::add("CORP", "mustchange", secret, ERROR_PASSWORD_MUST_CHANGE), 0);
    // Local references belong to the thread that made them, so the workers need a global one; the
    // method IDs can be shared as they are.
    const jobject shared = env()->NewGlobalRef(validator_);
    jclass type = env()->GetObjectClass(validator_);
    const jmethodID validateMethod = env()->GetMethodID(type, "validateUser", validateSignature);
    const jmethodID lastErrorMethod = env()->GetMethodID(type, "getLastError", "()I");
    ASSERT_NE(validateMethod, nullptr);

    struct Check {
        const char16_t* user;
        const char16_t* password;
        jint result;
    };
    const Check checks[] = {{u"works", javaSecret, 0},
                            {u"works", u"wrong", 2},
                            {u"mustchange", javaSecret, 4},
                            {u"locked", u"pw", 3}};
    constexpr int threads = 8;
    constexpr int rounds = 6;
    std::atomic<int> wrongResults{0};
    std::atomic<int> unknownErrors{0};
    // Another thread may run a check between a worker's validateUser and its getLastError, so the
    // error read need not be the worker's own. It can only be tested for membership here, while
    // the result must match exactly.
    const std::set<jint> possibleErrors = {0, ERROR_LOGON_FAILURE, ERROR_PASSWORD_MUST_CHANGE,
                                           ERROR_ACCOUNT_LOCKED_OUT};
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            AttachedThread attached("kovtest-logon");
            JNIEnv* jni = attached.env();
            if (jni == nullptr) {
                ++wrongResults;
                return;
            }
            // Every JNI call is followed by a look for an exception, as JNI demands.
            const auto thrown = [jni] { return jni->ExceptionCheck() == JNI_TRUE; };
            for (int r = 0; r < rounds; ++r) {
                // Staggers the threads so that different checks overlap: in round 0 thread 1 takes
                // check 1 and thread 2 check 2. Six rounds take each thread through all four
                // checks.
                const Check& check = checks[(t + r) % std::size(checks)];
                jstring domain = JavaText::make(jni, u"CORP");
                jstring user = thrown() ? nullptr : JavaText::make(jni, check.user);
                jstring password = thrown() ? nullptr : JavaText::make(jni, check.password);
                // Once an exception is pending, the remaining calls are skipped and yield -1,
                // which is no expected result and no possible error, so the round is counted as
                // wrong.
                const jint result = thrown() ? -1 : jni->CallIntMethod(shared, validateMethod, domain, user, password);
                const jint error = thrown() ? -1 : jni->CallIntMethod(shared, lastErrorMethod);
                if (thrown()) {
                    jni->ExceptionClear();
                }
                if (result != check.result) {
                    ++wrongResults;
                }
                if (possibleErrors.count(error) == 0) {
                    ++unknownErrors;
                }
                jni->DeleteLocalRef(domain);
                jni->DeleteLocalRef(user);
                jni->DeleteLocalRef(password);
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    env()->DeleteGlobalRef(shared);
    EXPECT_EQ(wrongResults.load(), 0);
    EXPECT_EQ(unknownErrors.load(), 0) << "the saved code is always one that a check set";
    EXPECT_EQ(KernelHandleTable::openCount(), 0u);
}

TEST_F(KOVUtilsWinUserValidatorTest, NoFileHoldsAnyTraceOfThePassword) {
    ASSERT_EQ(StandInAccounts::add("CORP", "alice", secret), 0);
    EXPECT_EQ(validate(u"CORP", u"alice", javaSecret), 0);
    EXPECT_EQ(validate(u"CORP", u"alice", std::u16string(javaSecret) + u"!"), 2);
    EXPECT_EQ(validate(u"CORP", u"nobody", javaSecret), 2);

    const std::string utf8(secret);
    const std::u16string wide(javaSecret);
    const std::string utf16le(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t));
    const std::vector<std::string> files = state.files();
    // The exact list matters: a further file would fail here, and an empty list would let the loop
    // below pass without reading anything.
    EXPECT_EQ(files, (std::vector<std::string>{"state/accounts", "state/accounts.lock"}));
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string content = TemporaryStateFolder::contentOf(state.sandbox() + "/" + file);
        EXPECT_EQ(content.find(utf8), std::string::npos);
        EXPECT_EQ(content.find(utf16le), std::string::npos);
        // The ASCII start of the password also catches an encoding that writes its one other
        // letter differently from UTF-8.
        EXPECT_EQ(content.find("N0-trace"), std::string::npos) << "not even in part";
    }
}

}  // namespace
}  // namespace kovtest
