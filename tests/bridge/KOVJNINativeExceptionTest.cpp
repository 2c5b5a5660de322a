/*
 * Raises native exceptions as Java exceptions and checks what arrives on the Java side. The
 * fixture builds its exceptions from one fixed set of values and compares the result with the same
 * set, so a value changed in one helper must change in the other; just the cause and the fill-ins
 * vary by test. The remaining tests deal with the reference to the cause, which must outlive
 * copies and destroyed originals, and with threads that have no JNI environment.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "BridgeTest.h"
#include "KOVJNINativeException.h"
#include "../core/KOVUnicodeStringPrinter.h"

using icu::UnicodeString;

namespace kovtest {
namespace {

class KOVJNINativeExceptionTest : public JvmTest {
protected:
    // A new local IllegalStateException to serve as a cause.
    jthrowable newCause() { return static_cast<jthrowable>(newObject("java/lang/IllegalStateException")); }

    // The trace ends in a character outside the basic plane, so it is 8 UTF-16 units long: six for
    // "trace " and two for the surrogate pair. A conversion that handles such pairs wrongly shows
    // up in the message comparison.
    KOVJNINativeException failure(jthrowable cause, const std::list<UnicodeString>& fillIns)
    {
        return KOVJNINativeException("KOVTestN", "run", "bridge/Test.cpp", 42, env(), cause,
                                     u"trace \U0001F600", 4012, u"com.norvak.kov.natplugin.nls",
                                     u"KOVNativeMessages", u"KOVY0008E", fillIns);
    }

    // An empty causeClass means that no cause is expected, and nullopt for fillIns that the setter
    // received a null array.
    void expectRaised(const std::optional<PendingJavaException>& thrown, const std::string& causeClass,
                      const JavaText::TextArray& fillIns)
    {
        // Both checks are fatal, as the optionals are dereferenced below.
        ASSERT_TRUE(thrown);
        ASSERT_TRUE(thrown->native) << thrown->describe();
        EXPECT_EQ(thrown->message, u"trace \U0001F600");
        EXPECT_EQ(thrown->causeClassName, causeClass);
        const PendingJavaException::NativeFields& fields = *thrown->native;
        EXPECT_EQ(fields.rc, 4012);
        EXPECT_EQ(fields.className, u"KOVTestN");
        EXPECT_EQ(fields.methodName, u"run");
        EXPECT_EQ(fields.fileName, u"bridge/Test.cpp");
        EXPECT_EQ(fields.lineNumber, 42);
        EXPECT_EQ(fields.messagePackage, u"com.norvak.kov.natplugin.nls");
        EXPECT_EQ(fields.messageClass, u"KOVNativeMessages");
        EXPECT_EQ(fields.fillIns, fillIns);
        EXPECT_EQ(fields.messageId, u"KOVY0008E");
        EXPECT_EQ(fields.setterCalls, ALL_SETTERS);
    }
};

TEST_F(KOVJNINativeExceptionTest, RaisesItselfInJavaWithEveryFieldAndItsCause)
{
    KOVJNINativeException e = failure(newCause(), {u"first", u"second \U0001F600"});
    EXPECT_NE(e.getCause(), nullptr);
    e.throwAsJavaException();
    expectRaised(takePendingException(), "java.lang.IllegalStateException",
                 std::vector<JavaText::Text>{u"first", u"second \U0001F600"});
}

TEST_F(KOVJNINativeExceptionTest, WithoutFillInsTheSetterGetsNullAndTheIdIsStillSet)
{
    // The C++ exception is a temporary that is gone after this statement; the Java exception stays
    // pending and must not depend on it.
    failure(nullptr, {}).throwAsJavaException();
    expectRaised(takePendingException(), "", std::nullopt);
}

TEST_F(KOVJNINativeExceptionTest, ANativeExceptionIsRaisedWithItsFieldsAndNoCause)
{
    const KOVNativeException native("KOVTestN", "run", "bridge/Test.cpp", 42, u"trace \U0001F600", 4012,
                                    u"com.norvak.kov.natplugin.nls", u"KOVNativeMessages", u"KOVY0008E", {u"a"});
    // A plain KOVNativeException is built without an environment, so the static form takes one
    // from the caller.
    KOVJNINativeException::throwAsJavaException(env(), native);
    expectRaised(takePendingException(), "", std::vector<JavaText::Text>{u"a"});
}

TEST_F(KOVJNINativeExceptionTest, ReplacesAJavaExceptionLeftPending)
{
    KOVJNINativeException e = failure(nullptr, {u"a"});
    // The class is looked up before anything is thrown, because JNI allows few calls while an
    // exception is pending.
    jclass type = env()->FindClass("java/lang/IllegalArgumentException");
    env()->ThrowNew(type, "left behind");
    e.throwAsJavaException();
    // The empty cause class shows that the earlier exception is discarded, not chained as the
    // cause.
    expectRaised(takePendingException(), "", std::vector<JavaText::Text>{u"a"});
}

TEST_F(KOVJNINativeExceptionTest, TellsWhetherItHoldsACause)
{
    const UnicodeString withCause = failure(newCause(), {}).toUnicodeString();
    const UnicodeString withoutCause = failure(nullptr, {}).toUnicodeString();
    EXPECT_TRUE(withCause.endsWith(u"/ cause set")) << ::testing::PrintToString(withCause);
    EXPECT_TRUE(withoutCause.endsWith(u"/ no cause set")) << ::testing::PrintToString(withoutCause);
    EXPECT_TRUE(withCause.startsWith(u"KOVNativeException - KOVTestN::run() / bridge/Test.cpp:42"))
        << ::testing::PrintToString(withCause);
}

TEST_F(KOVJNINativeExceptionTest, ACopyHoldsItsOwnReferenceToTheCause)
{
    // Held by pointer so that the original can be destroyed while its copy lives on.
    auto original = std::make_unique<KOVJNINativeException>(failure(newCause(), {u"a"}));
    KOVJNINativeException copy(*original);
    // This compares the JNI references, not the Java objects: both name the same exception, but
    // through different handles.
    EXPECT_NE(copy.getCause(), original->getCause());
    // If the copy shared the original's reference, that reference would now be released and the
    // raise below would use a dead one.
    original.reset();
    copy.throwAsJavaException();
    expectRaised(takePendingException(), "java.lang.IllegalStateException", std::vector<JavaText::Text>{u"a"});
}

TEST_F(KOVJNINativeExceptionTest, ACopyMadeOnAThreadWithoutEnvironmentHasNoCause)
{
    const KOVJNINativeException original = failure(newCause(), {});
    // Starts as the original's non-null cause, so that finding nullptr after the join proves the
    // thread stored the copy's value.
    jthrowable copiedCause = original.getCause();
    // A thread unknown to the JVM has no environment to make a new reference with, so the copy
    // goes without a cause and must still be constructed without failing.
    std::thread unattached([&] {
        const KOVJNINativeException copy(original);
        copiedCause = copy.getCause();
    });
    unattached.join();
    EXPECT_EQ(copiedCause, nullptr);
}

TEST_F(KOVJNINativeExceptionTest, RaisesNothingWithoutAJvmOrOnAThreadTheJvmDoesNotKnow)
{
    KOVJNINativeException withoutJvm("KOVTestN", "run", "f", 1, nullptr, nullptr, u"t", 4012, u"p", u"c", u"id", {});
    withoutJvm.throwAsJavaException();
    EXPECT_FALSE(env()->ExceptionCheck());
    // Made on the attached test thread but raised on another, so an environment that was valid at
    // construction must not be used over there.
    KOVJNINativeException withJvm = failure(nullptr, {});
    std::thread unattached([&] { withJvm.throwAsJavaException(); });
    unattached.join();
    // Pending exceptions belong to a thread; this one would be hit if the raise had gone through
    // the test thread's environment.
    EXPECT_FALSE(env()->ExceptionCheck());
}

}  // namespace
}  // namespace kovtest
