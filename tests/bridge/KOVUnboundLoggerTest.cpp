// A process in which the native logger is never bound and no plug-in is loaded.
#include <gtest/gtest.h>

#include <stdexcept>

#include "BridgeTest.h"
#include "KOVNativeException.h"
#include "KOVNativeLogger.h"

namespace kovtest {
namespace {

// The text of the failed check is expected twice, as the only fill-in of the message and as the
// last field.
const ExpectedFailure NOT_LOADED{4020,
                                 u"KOVNativePluginFactoryN",
                                 u"getPluginImplementation",
                                 u"bridge/KOVNativePluginFactory.cpp",
                                 u"KOVY0008E",
                                 {u"NULL == this->lpfnGetPlugin"},
                                 u"NULL == this->lpfnGetPlugin"};

// The tests depend on state that the whole process shares. A test added here that binds the logger
// or starts a plug-in would change what the others see.
class KOVUnboundLoggerTest : public BridgeTest {};

TEST_F(KOVUnboundLoggerTest, EveryOperationReturnsAtOnce)
{
    KOVNativeLogger& native = KOVNativeLogger::getNativeLogger();
    for (int level = 0; level <= 8; ++level) {
        EXPECT_FALSE(native.isLoggable(level)) << level;
    }
    native.entering("KOVTestN", "run");
    native.exiting("KOVTestN", "run");
    native.fine("KOVTestN", "run", "m");
    native.finer("KOVTestN", "run", std::string("m"));
    native.finest("KOVTestN", "run", icu::UnicodeString(u"m"));
    native.exception("KOVTestN", "run", std::runtime_error("m"));
    native.info("KOVTestN", "run", u"p", u"c", u"id", {u"a"});
    native.severe("KOVTestN", "run", u"p", u"c", u"id", {});
    EXPECT_TRUE(logger.calls().empty());
}

TEST_F(KOVUnboundLoggerTest, NativesBeforeAnyStartRaiseThatNoPluginIsLoaded)
{
    jobject plugin = pluginObject();
    EXPECT_EQ(invoke(plugin, u"GET_DOMAIN", u""), std::nullopt);
    // The failure is checked after each native and before the next one, because JNI allows very
    // few calls while an exception is pending.
    expectFailure(NOT_LOADED);
    EXPECT_EQ(getEvent(plugin), std::nullopt);
    expectFailure(NOT_LOADED);
    callVoid(plugin, "initEventPublisherN", "()V");
    expectFailure(NOT_LOADED);
    callVoid(plugin, "terminateEventPublisherN", "()V");
    expectFailure(NOT_LOADED);
    // Unlike the other natives, terminating with nothing loaded is no failure: it returns 0 and
    // leaves no exception behind.
    EXPECT_EQ(callInt(plugin, "terminateNativePluginN", "()I"), 0);
    expectNoPendingException();
    EXPECT_TRUE(logger.calls().empty()) << "no native binds the logger but initNativePluginN";
}

}  // namespace
}  // namespace kovtest
