// The event source on a notification port that fails: the failure is traced
// once with its Windows error and every failing poll waits out its time, so
// that the adapter's poll loop neither spins nor goes silent. The native
// logger writes to a stand-in Java logger, so the traces can be read.
#include <chrono>
#include <string>
#include <vector>

#include "KOVMSCSEventPublisher.h"
#include "KOVMSCSLoggedFixture.h"
#include "KOVNativeLogger.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using icu::UnicodeString;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

namespace {

KOVMSCSPlugin& plugin() { return *KOVMSCSPlugin::getMSCSPlugin(); }

class EventPollFailureTest : public LoggedClusterTest<KOVNativeLogger::FINE> {
protected:
    void SetUp() override
    {
        LoggedClusterTest::SetUp();
        if (this->HasFatalFailure()) {
            return;
        }
        plugin().initEventPublisher();
        logger.clear();
    }

    void TearDown() override
    {
        plugin().termEventPublisher();
        LoggedClusterTest::TearDown();
    }

    // The fine traces of the poll that tell of a failed GetClusterNotify.
    std::vector<UnicodeString> failureTraces() const
    {
        std::vector<UnicodeString> traces;
        for (const LoggerCall& call : logger.records()) {
            const UnicodeString message(call.arguments.at(2).value_or(u"").c_str());
            if (call.method == "fine" && message.startsWith(u"GetClusterNotify")) {
                traces.push_back(message);
            }
        }
        return traces;
    }

};

// One poll: the text it answers, and that it waited out the poll time.
UnicodeString failingPoll()
{
    const auto start = steady_clock::now();
    const UnicodeString answer = plugin().getEventXML();
    EXPECT_GE(steady_clock::now() - start, milliseconds(KOVMSCSEventPublisher::POLL_MILLISECONDS - 50))
        << "a failing poll answered at once";
    return answer;
}

TEST_F(EventPollFailureTest, AFailingPortIsTracedOnceAndEachPollWaitsOutItsTime)
{
    for (unsigned nth : {1u, 2u}) {
        ClusterSimulation::failCall("GetClusterNotify", nth, ERROR_INVALID_HANDLE);
    }
    EXPECT_EQ(failingPoll(), u"");
    EXPECT_EQ(failingPoll(), u"");
    const UnicodeString expected = UnicodeString(u"GetClusterNotify() failed. ") + windowsText(ERROR_INVALID_HANDLE);
    EXPECT_EQ(failureTraces(), std::vector<UnicodeString>{expected});

    ClusterSimulation::setState(clustersim::ObjectKind::Group, "G2", ClusterGroupOffline);
    EXPECT_FALSE(plugin().getEventXML().isEmpty()) << "the port works again";
}

}  // namespace
