// A process in which the native logger is bound but no plug-in is ever loaded.
#include <gtest/gtest.h>

#include "BridgeTest.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"
#include "KOVNativePluginFactory.h"
#include "KOVPropertyList.h"
#include "../core/KOVUnicodeStringPrinter.h"

using icu::UnicodeString;

namespace kovtest {
namespace {

class KOVUnloadedPluginTest : public BridgeTest {
protected:
    void SetUp() override
    {
        BridgeTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the lines below would run on a JVM or logger that may not exist.
        if (!HasFatalFailure()) {
            // Binding comes before any native is called, so that the records of a test hold its
            // whole trace.
            KOVNativeLogger::initNativeLogger(env(), logger.object());
            plugin = pluginObject();
        }
    }

    // The records of one trace class: method, then the texts after the class name.
    std::vector<std::vector<JavaText::Text>> recordsOf(const char16_t* traceClass) const
    {
        // Each result row starts with the logger method, followed by the arguments without the
        // class name. A fine record of getEventN thus becomes {fine, getEventN, text}, so index 0
        // is the kind of record and index 1 the traced method.
        std::vector<std::vector<JavaText::Text>> result;
        for (const LoggerCall& call : logger.records()) {
            if (call.arguments[0] == traceClass) {
                result.emplace_back(call.arguments.begin() + 1, call.arguments.end());
                // The method name is widened char by char, which is right for ASCII names only.
                result.back().insert(result.back().begin(), std::u16string(call.method.begin(), call.method.end()));
            }
        }
        return result;
    }

    jobject plugin = nullptr;
};

TEST_F(KOVUnloadedPluginTest, GetEventNTracesTheFailureButNoFlow)
{
    EXPECT_EQ(getEvent(plugin), std::nullopt);
    const std::optional<PendingJavaException> thrown = takePendingException();
    // Both parts must hold before the next lines dereference them: an exception was pending, and
    // it carries the native details.
    ASSERT_TRUE(thrown && thrown->native);
    EXPECT_EQ(thrown->native->messageId, u"KOVY0008E");
    EXPECT_EQ(thrown->native->rc, 4020);
    const auto natives = recordsOf(u"KOVNativePluginN");
    // Exactly one record means that no entering or exiting record surrounds the failure.
    ASSERT_EQ(natives.size(), 1u);
    EXPECT_EQ(natives[0][0], u"fine");
    EXPECT_EQ(natives[0][1], u"getEventN");
    // Only the factory's last record is fixed here, so it may trace more before the failed check.
    EXPECT_EQ(recordsOf(u"KOVNativePluginFactoryN").back(),
              (std::vector<JavaText::Text>{u"fine", u"getPluginImplementation", u"NULL == this->lpfnGetPlugin"}));
}

TEST_F(KOVUnloadedPluginTest, InvokeTracesItsFlowAroundTheFailure)
{
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u""), std::nullopt);
    EXPECT_TRUE(takePendingException());
    std::vector<std::u16string> flow;
    for (const auto& record : recordsOf(u"KOVNativePluginN")) {
        // A null text becomes an empty one, so an unexpected null shows up as a mismatch in the
        // list.
        flow.push_back(record[0].value_or(u"") + u" " + record[1].value_or(u""));
    }
    // The exiting record is expected after the failure's fine record, so the native must trace its
    // exit on the failing path as well.
    EXPECT_EQ(flow, (std::vector<std::u16string>{u"entering invokeNativePluginN", u"fine invokeNativePluginN",
                                                  u"exiting invokeNativePluginN"}));
}

TEST_F(KOVUnloadedPluginTest, StartingAPluginThatIsNotBoundIsASetUpFailure)
{
    KOVPropertyList properties;
    try {
        KOVNativePluginFactory::getNativePluginFactory().initPluginImplementation(&properties);
        // Without this line the test would pass when nothing is thrown. It records the failure and
        // does not itself throw.
        ADD_FAILURE() << "an unbound plug-in was started";
    } catch (const KOVNativeException& e) {
        EXPECT_EQ(e.getTrace(), UnicodeString(u"NULL == this->lpfnInitPlugin"));
        EXPECT_EQ(e.getRC(), 4020);
        // The return code is the same as for using a plug-in that is not loaded, but the message
        // is not: KOVY0001E here, KOVY0008E there.
        EXPECT_EQ(e.getKOVMessageId(), UnicodeString(u"KOVY0001E"));
        EXPECT_EQ(e.getKOVMessageFillIns(), std::list<UnicodeString>{u"NULL == this->lpfnInitPlugin"});
    }
}

TEST_F(KOVUnloadedPluginTest, TerminatingWithoutAPluginReturnsZero)
{
    EXPECT_EQ(callInt(plugin, "terminateNativePluginN", "()I"), 0);
    std::vector<std::u16string> flow;
    for (const auto& record : recordsOf(u"KOVNativePluginN")) {
        flow.push_back(record[0].value_or(u"") + u" " + record[1].value_or(u""));
    }
    // The whole list is compared, so a fine record between the two would fail the test: a missing
    // plug-in is not traced as an error here.
    EXPECT_EQ(flow, (std::vector<std::u16string>{u"entering terminateNativePluginN",
                                                  u"exiting terminateNativePluginN"}));
}

}  // namespace
}  // namespace kovtest
