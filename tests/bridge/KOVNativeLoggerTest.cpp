#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <thread>

#include "BridgeTest.h"
#include "KOVJNINativeException.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "../core/KOVTestCaseName.h"
#include "../core/KOVUnicodeStringPrinter.h"

using icu::UnicodeString;

namespace kovtest {
namespace {

const char* const CLASS = "KOVTestN";
const char* const METHOD = "run";

KOVNativeLogger& nativeLogger()
{
    return KOVNativeLogger::getNativeLogger();
}

// A nullptr entry becomes nullopt, which stands for a null Java argument and is different from an
// empty text.
std::vector<JavaText::Text> texts(std::initializer_list<const char16_t*> values)
{
    std::vector<JavaText::Text> result;
    for (const char16_t* value : values) {
        result.emplace_back(value == nullptr ? JavaText::Text() : JavaText::Text(value));
    }
    return result;
}

// The native logger bound to the test's stand-in logger.
class KOVNativeLoggerTest : public JvmTest {
protected:
    void SetUp() override
    {
        JvmTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        // Stops here because initNativeLogger throws when it is given a null logger.
        ASSERT_NE(logger.object(), nullptr);
        KOVNativeLogger::initNativeLogger(env(), logger.object());
        // Forgets whatever the binding itself called, so that a test can expect an exact number of
        // calls.
        logger.clear();
    }

    StandInLogger logger;
};

// The base class is filled by the inner braces of each case, for example {"fine"}, and the members
// follow. Levels run from 1 for finest to 7 for severe.
struct LevelCase : KOVTestCase {
    // Kept as a function and not run when the cases are made: it may only send once SetUp has
    // bound the logger.
    std::function<void()> send;
    const char* javaMethod;
    int level;
};

class KOVNativeLoggerLevelTest : public KOVNativeLoggerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(KOVNativeLoggerLevelTest, AsksTheLevelBeforeAnyStringIsMade)
{
    // 8 lies above severe, the highest level at 7, so a record of any level is refused.
    logger.setLevel(8);
    GetParam().send();
    const std::vector<LoggerCall> refused = logger.calls();
    // A single call means that the refused record stopped at the level query and was not sent.
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0].method, "isLoggable");
    // The argument is recorded as decimal text; u'0' + 3 gives u"3", which works because levels
    // have one digit.
    EXPECT_EQ(refused[0].arguments, (std::vector<JavaText::Text>{std::u16string(1, u'0' + GetParam().level)}));

    logger.clear();
    // Setting exactly the record's own level shows that the limit is inclusive: at 3, a record of
    // level 3 passes.
    logger.setLevel(GetParam().level);
    GetParam().send();
    const std::vector<LoggerCall> taken = logger.records();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].method, GetParam().javaMethod);
    EXPECT_EQ(taken[0].arguments[0], u"KOVTestN");
    EXPECT_EQ(taken[0].arguments[1], u"run");
}

// At namespace scope, so the lambdas below can use it without a capture.
const std::list<UnicodeString> NO_FILL_INS;

// The message is a char pointer in one case, a std::string in another and a UnicodeString in a
// third, so those overloads are each exercised. An exception has no Java method of its own and
// arrives as a fine record at level 3.
INSTANTIATE_TEST_SUITE_P(
    Levels, KOVNativeLoggerLevelTest,
    ::testing::Values(
        LevelCase{{"entering"}, [] { nativeLogger().entering(CLASS, METHOD); }, "entering", 2},
        LevelCase{{"exiting"}, [] { nativeLogger().exiting(CLASS, METHOD); }, "exiting", 2},
        LevelCase{{"finest"}, [] { nativeLogger().finest(CLASS, METHOD, "m"); }, "finest", 1},
        LevelCase{{"finer"}, [] { nativeLogger().finer(CLASS, METHOD, std::string("m")); }, "finer", 2},
        LevelCase{{"fine"}, [] { nativeLogger().fine(CLASS, METHOD, UnicodeString(u"m")); }, "fine", 3},
        LevelCase{{"exception"},
                  [] { nativeLogger().exception(CLASS, METHOD, std::runtime_error("m")); },
                  "fine", 3},
        LevelCase{{"config"}, [] { nativeLogger().config(CLASS, METHOD, u"p", u"c", u"id", NO_FILL_INS); },
                  "config", 4},
        LevelCase{{"info"}, [] { nativeLogger().info(CLASS, METHOD, u"p", u"c", u"id", NO_FILL_INS); }, "info", 5},
        LevelCase{{"warning"}, [] { nativeLogger().warning(CLASS, METHOD, u"p", u"c", u"id", NO_FILL_INS); },
                  "warning", 6},
        LevelCase{{"severe"}, [] { nativeLogger().severe(CLASS, METHOD, u"p", u"c", u"id", NO_FILL_INS); },
                  "severe", 7}),
    KOVTestCaseName());

TEST_F(KOVNativeLoggerTest, LevelsOutsideOneToSevenAreNeverAskedInJava)
{
    EXPECT_FALSE(nativeLogger().isLoggable(0));
    EXPECT_FALSE(nativeLogger().isLoggable(8));
    EXPECT_FALSE(nativeLogger().isLoggable(-1));
    // Must come before the next query, which is in range and does reach Java.
    EXPECT_TRUE(logger.calls().empty());
    EXPECT_TRUE(nativeLogger().isLoggable(1));
    // With the limit at 5, level 4 is refused and level 7 is accepted.
    logger.setLevel(5);
    EXPECT_FALSE(nativeLogger().isLoggable(4));
    EXPECT_TRUE(nativeLogger().isLoggable(7));
}

TEST_F(KOVNativeLoggerTest, SendsEachRecordWithItsArgumentsInOrder)
{
    const UnicodeString nonBmp(u"node \U0001F600");
    nativeLogger().entering(CLASS, METHOD);
    // The cast picks the char pointer overload, the form that can carry a null message.
    nativeLogger().fine(CLASS, METHOD, static_cast<const char*>(nullptr));
    nativeLogger().finest(CLASS, METHOD, nonBmp);
    nativeLogger().info(CLASS, METHOD, u"com.norvak.kov.natplugin.nls", u"KOVNativeMessages", u"KOVY0006E",
                        NO_FILL_INS);
    nativeLogger().warning(CLASS, METHOD, u"p", u"c", u"KOVY0004E", {u"first", nonBmp});

    const std::vector<LoggerCall> records = logger.records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].arguments, texts({u"KOVTestN", u"run"}));
    EXPECT_EQ(records[1].arguments, texts({u"KOVTestN", u"run", nullptr})) << "a null message stays null";
    EXPECT_EQ(records[2].arguments, texts({u"KOVTestN", u"run", u"node \U0001F600"}));
    EXPECT_EQ(records[3].arguments,
              texts({u"KOVTestN", u"run", u"com.norvak.kov.natplugin.nls", u"KOVNativeMessages", u"KOVY0006E"}));
    EXPECT_EQ(records[3].fillIns, std::nullopt) << "no fill-ins pass a null array";
    EXPECT_EQ(records[4].fillIns, texts({u"first", u"node \U0001F600"}));
}

// Narrow texts are UTF-8 and reach Java whole, beyond the basic multilingual
// plane too; an ill-formed byte reads as U+FFFD.
TEST_F(KOVNativeLoggerTest, NarrowTextsArriveAsTheirUTF8Reads)
{
    struct Case {
        const char* narrow;
        std::u16string expected;
    };
    // The first text holds one four-byte sequence, F0 9F 98 80, which becomes U+1F600, a surrogate
    // pair in UTF-16. In the last, E9 opens a three-byte sequence but a space follows, so that
    // byte alone is replaced and the space is kept.
    const Case cases[] = {
        {"smile \xF0\x9F\x98\x80", u"smile \U0001F600"},
        {"caf\xC3\xA9 \xE2\x82\xAC", u"caf\u00E9 \u20AC"},
        {"bad \xE9 byte", u"bad \uFFFD byte"},
    };
    for (const Case& c : cases) {
        // Cleared in each round so that indexes 0 to 3 mean the four calls below.
        logger.clear();
        nativeLogger().fine(CLASS, METHOD, c.narrow);
        nativeLogger().finer(CLASS, METHOD, std::string(c.narrow));
        // Here the text takes the place of the method name, so it is found at argument 1 and not
        // at 2.
        nativeLogger().finest(CLASS, c.narrow, "m");
        nativeLogger().exception(CLASS, METHOD, std::runtime_error(c.narrow));
        const std::vector<LoggerCall> records = logger.records();
        ASSERT_EQ(records.size(), 4u) << c.narrow;
        EXPECT_EQ(records[0].arguments[2], c.expected) << "const char*";
        EXPECT_EQ(records[1].arguments[2], c.expected) << "std::string";
        EXPECT_EQ(records[2].arguments[1], c.expected) << "method name";
        EXPECT_EQ(records[3].arguments[2], c.expected) << "what()";
    }
}

TEST_F(KOVNativeLoggerTest, TracesANativeExceptionByItsOwnText)
{
    const KOVNativeException failure("KOVTestN", "run", "test.cpp", 7, u"trace", 4012, u"p", u"c", u"KOVY0006E",
                                     {u"a"});
    nativeLogger().exception(CLASS, METHOD, failure);
    // Also when it is only known as a standard exception.
    nativeLogger().exception(CLASS, METHOD, static_cast<const std::exception&>(failure));
    const std::vector<LoggerCall> records = logger.records();
    ASSERT_EQ(records.size(), 2u);
    const std::u16string expected = utf16(failure.toUnicodeString());
    EXPECT_EQ(records[0].arguments[2], expected);
    EXPECT_EQ(records[1].arguments[2], expected);
}

TEST_F(KOVNativeLoggerTest, DropsRecordsItCannotMake)
{
    UnicodeString bogus;
    bogus.setToBogus();
    // A bogus text, whether message, message id or a single fill-in, costs the whole record: it is
    // neither sent in part nor sent with a null. A null class or method name does the same, unlike
    // a null message, which is passed on.
    nativeLogger().fine(CLASS, METHOD, bogus);
    nativeLogger().info(CLASS, METHOD, u"p", u"c", bogus, NO_FILL_INS);
    nativeLogger().info(CLASS, METHOD, u"p", u"c", u"id", {u"a", bogus});
    nativeLogger().fine(nullptr, METHOD, "m");
    nativeLogger().fine(CLASS, nullptr, "m");
    // Asks for records and not calls, because a level query may already have been made.
    EXPECT_TRUE(logger.records().empty());
}

TEST_F(KOVNativeLoggerTest, AJavaLoggerThatThrowsLosesTheRecordAndTheCallerGoesOn)
{
    logger.throwFrom("fine");
    nativeLogger().fine(CLASS, METHOD, "lost");
    EXPECT_FALSE(env()->ExceptionCheck()) << "the logger's exception is cleared";
    logger.throwFrom("");
    nativeLogger().fine(CLASS, METHOD, "kept");
    const std::vector<LoggerCall> records = logger.records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].arguments[2], u"kept");
}

TEST_F(KOVNativeLoggerTest, ATraceWhileAJavaExceptionIsPendingIsDroppedAndLeavesIt)
{
    jclass type = env()->FindClass("java/lang/IllegalStateException");
    // Raised on purpose and left pending while the logger is used.
    ASSERT_EQ(env()->ThrowNew(type, "raised before the trace"), 0);
    nativeLogger().fine(CLASS, METHOD, "dropped");
    nativeLogger().entering(CLASS, METHOD);
    // The answer is false although level 3 is otherwise wanted: Java cannot be asked while an
    // exception is pending.
    EXPECT_FALSE(nativeLogger().isLoggable(3));
    const std::optional<PendingJavaException> thrown = takePendingException();
    ASSERT_TRUE(thrown) << "the pending exception is still there";
    EXPECT_EQ(thrown->className, "java.lang.IllegalStateException");
    EXPECT_EQ(thrown->message, u"raised before the trace");
    EXPECT_TRUE(logger.calls().empty()) << "not even the level was asked";
}

TEST_F(KOVNativeLoggerTest, RecordsFromAThreadTheJvmDoesNotKnowAreDropped)
{
    // Starts as true, so that false after the join can only come from the logger's answer.
    bool loggable = true;
    std::thread unknown([&] {
        nativeLogger().fine(CLASS, METHOD, "from nowhere");
        nativeLogger().info(CLASS, METHOD, u"p", u"c", u"id", {u"a"});
        loggable = nativeLogger().isLoggable(3);
    });
    unknown.join();
    EXPECT_FALSE(loggable);
    EXPECT_TRUE(logger.calls().empty());

    // The counterpart: the same kind of call from an attached thread arrives, so what dropped the
    // earlier records was the missing attachment.
    std::thread known([&] {
        AttachedThread attached("kovtest-known");
        nativeLogger().fine(CLASS, METHOD, "from a Java thread");
    });
    known.join();
    const std::vector<LoggerCall> records = logger.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].thread, "kovtest-known");
}

TEST_F(KOVNativeLoggerTest, BindingFailsWithoutEnvironmentOrLogger)
{
    struct Case {
        JNIEnv* env;
        jobject logger;
        const char16_t* trace;
    };
    // Each case leaves out one argument and keeps the other valid, so the trace tells which check
    // refused it.
    const Case cases[] = {{nullptr, logger.object(), u"NULL == lpEnv"}, {env(), nullptr, u"NULL == joKOVLogger"}};
    for (const Case& c : cases) {
        try {
            KOVNativeLogger::initNativeLogger(c.env, c.logger);
            ADD_FAILURE() << "binding succeeded";
        } catch (const KOVNativeException& e) {
            EXPECT_EQ(e.getTrace(), UnicodeString(c.trace));
            EXPECT_EQ(e.getRC(), 4020);
            EXPECT_EQ(e.getKOVMessageId(), UnicodeString(u"KOVY0001E"));
            // As with other failures here, the trace text is also the only fill-in.
            EXPECT_EQ(e.getKOVMessageFillIns(), std::list<UnicodeString>{c.trace});
        }
    }
    // Both refused bindings must leave the one from SetUp in use.
    nativeLogger().fine(CLASS, METHOD, "still bound");
    EXPECT_EQ(logger.records().size(), 1u);
}

// A logger class without isLoggable(I)Z fails at the last lookup, when every
// other method id of the new class is already known: none of them may reach
// the earlier logger object, whose class is another.
TEST_F(KOVNativeLoggerTest, AFailedRebindingLeavesTheEarlierBindingWhole)
{
    jobject other = newObject("com/norvak/kov/nat/test/LoggerWithoutIsLoggable");
    ASSERT_NE(other, nullptr);
    try {
        KOVNativeLogger::initNativeLogger(env(), other);
        ADD_FAILURE() << "binding succeeded";
    } catch (const KOVJNINativeException& e) {
        EXPECT_EQ(e.getTrace(), UnicodeString(u"NULL == GetMethodID(\"isLoggable\", \"(I)Z\")"));
        EXPECT_EQ(e.getMethodName(), UnicodeString(u"getMethodID"));
        EXPECT_EQ(e.getRC(), 4020);
        EXPECT_EQ(e.getKOVMessageId(), UnicodeString(u"KOVY0001E"));
        ASSERT_NE(e.getCause(), nullptr) << "the failed lookup's Java error is the cause";
        // This lookup relies on the failed binding having cleared the NoSuchMethodError from the
        // environment and kept it as the cause.
        jclass noSuchMethod = env()->FindClass("java/lang/NoSuchMethodError");
        EXPECT_TRUE(env()->IsInstanceOf(e.getCause(), noSuchMethod));
    }
    EXPECT_FALSE(env()->ExceptionCheck());
    // Three different Java methods are called, since a method id taken from the other class would
    // show only when that very method is used.
    nativeLogger().entering(CLASS, METHOD);
    nativeLogger().fine(CLASS, METHOD, "after the failed binding");
    nativeLogger().info(CLASS, METHOD, u"p", u"c", u"id", {u"a"});
    const std::vector<LoggerCall> records = logger.records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1].arguments[2], u"after the failed binding");
}

TEST_F(KOVNativeLoggerTest, ARebindingSendsLaterRecordsToTheNewLogger)
{
    StandInLogger second;
    KOVNativeLogger::initNativeLogger(env(), second.object());
    nativeLogger().fine(CLASS, METHOD, "to the second");
    // Not even a level query may reach the first logger after the rebinding.
    EXPECT_TRUE(logger.calls().empty());
    EXPECT_EQ(second.records().size(), 1u);
}

// Records sent while the logger is bound again and again each reach one of
// the loggers whole; none is lost, none mixes two bindings.
TEST_F(KOVNativeLoggerTest, RecordsOfOtherThreadsSurviveRebinding)
{
    StandInLogger second;
    jobject failing = env()->NewGlobalRef(newObject("com/norvak/kov/nat/test/LoggerWithoutIsLoggable"));
    constexpr int records = 400;
    // Makes the rebinding wait until the sender is attached and about to send, so that the two
    // loops have a chance to overlap.
    std::atomic<bool> started{false};
    std::thread sender([&] {
        AttachedThread attached("kovtest-sender");
        started = true;
        for (int i = 0; i < records; ++i) {
            nativeLogger().info(CLASS, METHOD, u"p", u"c", u"id", {u"a", u"b"});
        }
    });
    while (!started) {
        std::this_thread::yield();
    }
    for (int round = 0; round < 100; ++round) {
        // Even rounds bind the second logger and odd rounds the first, so rounds 0 to 99 bind each
        // of them 50 times. Each round then attempts a binding that fails, which must not disturb
        // the sender either.
        KOVNativeLogger::initNativeLogger(env(), (round % 2 == 0 ? second : logger).object());
        EXPECT_THROW(KOVNativeLogger::initNativeLogger(env(), failing), KOVJNINativeException);
    }
    // Joined before the records are read, so that all 400 have been sent.
    sender.join();
    env()->DeleteGlobalRef(failing);
    std::size_t received = 0;
    for (const StandInLogger* target : {&logger, &second}) {
        for (const LoggerCall& call : target->records()) {
            // A method id used on the wrong binding would show as another method or as damaged
            // fill-ins.
            EXPECT_EQ(call.method, "info");
            EXPECT_EQ(call.fillIns, texts({u"a", u"b"}));
            ++received;
        }
    }
    // How the 400 records split between the loggers depends on timing, so only their sum is fixed.
    EXPECT_EQ(received, static_cast<std::size_t>(records));
}

}  // namespace
}  // namespace kovtest
