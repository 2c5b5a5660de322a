/*
 * Sends texts through the conversions between Java strings and ICU strings and compares them unit
 * by unit. The logger is bound before each test because a failed conversion also writes a trace
 * record, which is checked next to the fields of the thrown exception.
 */
#include <gtest/gtest.h>

#include "BridgeTest.h"
#include "KOVJNINativeException.h"
#include "KOVJNIStringUtils.h"
#include "KOVNativeLogger.h"
#include "../core/KOVUnicodeStringPrinter.h"

using icu::UnicodeString;

namespace kovtest {
namespace {

class KOVJNIStringUtilsTest : public JvmTest {
protected:
    void SetUp() override
    {
        JvmTest::SetUp();
        // Binding needs a working environment, so it is skipped when the base set-up failed.
        if (!HasFatalFailure()) {
            KOVNativeLogger::initNativeLogger(env(), logger.object());
        }
    }

    StandInLogger logger;
};

// Units that must cross unchanged: a character outside the basic plane (a
// surrogate pair), a lone surrogate, an embedded NUL, nothing at all.
const std::u16string TEXTS[] = {u"plain", u"node \U0001F600 end", std::u16string(1, u'\xd800') + u"x",
                                std::u16string(u"a\0b", 3), u""};

TEST_F(KOVJNIStringUtilsTest, EveryTextCrossesBothWaysUnchanged)
{
    for (const std::u16string& sent : TEXTS) {
        // The two directions are checked separately, so that an error in one cannot be undone by
        // the other. For u"a\0b" three units must arrive; a conversion that stops at the NUL would
        // give one.
        const UnicodeString native = KOVJNIStringUtils::createUnicodeStringFromJString(env(), javaString(sent));
        EXPECT_EQ(utf16(native), sent);
        EXPECT_EQ(text(KOVJNIStringUtils::createJStringFromUnicodeString(env(), native)), sent);
    }
}

TEST_F(KOVJNIStringUtilsTest, ANullJavaStringFailsAsAStringThatCannotBeRead)
{
    try {
        KOVJNIStringUtils::createUnicodeStringFromJString(env(), nullptr);
        // Not fatal, so the trace record below is still examined.
        ADD_FAILURE() << "a null Java string was read";
    } catch (const KOVJNINativeException& e) {
        EXPECT_EQ(e.getTrace(), UnicodeString(u"NULL == jsString"));
        EXPECT_EQ(e.getRC(), 4012);
        EXPECT_EQ(e.getMethodName(), UnicodeString(u"createUnicodeStringFromJString"));
        EXPECT_EQ(e.getKOVMessagePackage(), UnicodeString(u"com.norvak.kov.natplugin.nls"));
        EXPECT_EQ(e.getKOVMessageClass(), UnicodeString(u"KOVNativeMessages"));
        EXPECT_EQ(e.getKOVMessageId(), UnicodeString(u"KOVY0008E"));
        // The trace text doubles as the single fill-in of the message.
        EXPECT_EQ(e.getKOVMessageFillIns(), std::list<UnicodeString>{u"NULL == jsString"});
        EXPECT_EQ(e.getCause(), nullptr);
    }
    const std::vector<LoggerCall> records = logger.records();
    // The failure is traced exactly once, with class, method and trace text in that order.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].method, "fine");
    EXPECT_EQ(records[0].arguments,
              (std::vector<JavaText::Text>{u"KOVJNIStringUtilsN", u"createUnicodeStringFromJString",
                                           u"NULL == jsString"}));
}

TEST_F(KOVJNIStringUtilsTest, ABogusTextFailsToBecomeAJavaString)
{
    // A bogus string reports length 0 just like an empty one, so without a check of its own it
    // would cross as "".
    UnicodeString bogus;
    bogus.setToBogus();
    EXPECT_THROW(KOVJNIStringUtils::createJStringFromUnicodeString(env(), bogus), KOVJNINativeException);
}

}  // namespace
}  // namespace kovtest
