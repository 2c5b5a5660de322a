// The plug-in's cluster connection, and the factory of wrappers that reaches
// the cluster through it. The plug-in is one object per process that starts
// only once, so every scenario runs in a child process of its own, which must
// end with no handle open but the plug-in's own connection, which it keeps
// until the process ends.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest-spi.h>

#include "KOVEventList.h"
#include "KOVMSCS.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSNetInterfaceTraits.h"
#include "KOVMSCSNetworkTraits.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSPlugin.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSTestSupport.h"
#include "KOVNativeEventPublisher.h"
#include "KOVTestCaseName.h"

using namespace kovtest;
using clustersim::ClusterDescription;
using clustersim::ClusterSimulation;
using clustersim::HandleKind;

namespace {

// Runs the scenario in the child, collecting its failures, and prints them
// for the parent's report. True when nothing failed.
template <class Scenario>
bool passes(Scenario scenario)
{
    ::testing::TestPartResultArray results;
    {
        // Failures recorded in the child would not reach the parent's results by themselves, so
        // they are intercepted, from other threads too. The block ends the interception before the
        // results are read.
        const ::testing::ScopedFakeTestPartResultReporter collect(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        scenario();
    }
    bool passed = true;
    for (int i = 0; i < results.size(); ++i) {
        const ::testing::TestPartResult& result = results.GetTestPartResult(i);
        // failed() is true for both fatal and non-fatal failures; other results, such as a
        // success, are passed over.
        if (result.failed()) {
            std::fprintf(stderr, "%s:%d: %s\n", result.file_name() ? result.file_name() : "?",
                         result.line_number(), result.message());
            passed = false;
        }
    }
    return passed;
}

bool isStarted()
{
    try {
        KOVMSCSPlugin::getMSCSPlugin()->getHCluster();
        return true;
    } catch (const KOVNativeException&) {
        return false;
    }
}

// True when no handle is open but the started plug-in's cluster connection
// (which a scenario may have closed behind the plug-in's back).
bool onlyThePluginsConnectionIsOpen()
{
    const std::size_t open = ClusterSimulation::openHandleCount();
    const std::size_t clusters = ClusterSimulation::openHandleCount(HandleKind::Cluster);
    if (open == clusters && clusters <= (isStarted() ? 1u : 0u)) {
        return true;
    }
    std::fprintf(stderr, "%zu handles open at the end, %zu of them cluster handles\n", open, clusters);
    return false;
}

// Runs the scenario in a child process where the plug-in was never started.
template <class Scenario>
void inFreshProcess(Scenario scenario)
{
    EXPECT_EXIT(
        {
            ClusterSimulation::reset();
            const bool passed = passes(scenario);
            std::exit(passed && onlyThePluginsConnectionIsOpen() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Entries are added in the order written, repeats included, which the test of repeated keys relies
// on.
KOVPropertyList properties(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries)
{
    KOVPropertyList list;
    for (const auto& entry : entries) {
        list.add(KOVProperty(entry.first, entry.second));
    }
    return list;
}

// This may be called before the start as well: the object exists by then but holds no cluster
// handle.
KOVMSCSPlugin& plugin() { return *KOVMSCSPlugin::getMSCSPlugin(); }

// The names of the calls logged since the log was last cleared, with their objects.
std::vector<std::string> calls()
{
    // An entry reads function(object), for example OpenCluster(KOVCLUSTER), so a whole start can
    // be compared as one list of strings.
    std::vector<std::string> result;
    for (const auto& call : ClusterSimulation::callLog()) {
        result.push_back(call.function + "(" + call.object + ")");
    }
    return result;
}

void expectNotStarted(const KOVNativeException& e)
{
    EXPECT_EQ(e.getTrace(), u"NULL == hCluster");
    EXPECT_EQ(e.getRC(), 4020);
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0008E");
    EXPECT_EQ(e.getKOVMessageClass(), u"KOVNativeMessages");
    EXPECT_EQ(e.getKOVMessagePackage(), u"com.norvak.kov.natplugin.nls");
    EXPECT_EQ(e.getKOVMessageFillIns(), FillIns{u"NULL == hCluster"});
    // The error must come from getHCluster itself. Other operations checked with this helper, such
    // as the quorum name or the event publisher, therefore have to fetch their handle through it.
    expectRaisedBy(e, "KOVMSCSPluginN", "getHCluster");
}

// A wrapper as the factory needs it: made from a name.
struct MadeWrapper {
    // Only construction from a name counts. Copies use the implicit copy constructor, which leaves
    // the counter alone, so returning a wrapper by value cannot distort it.
    explicit MadeWrapper(const UnicodeString& resourceName) : name(resourceName) { ++made; }
    UnicodeString name;
    static int made;
};
int MadeWrapper::made = 0;

TEST(KOVMSCSPluginTest, BeforeTheStartNothingReachesTheCluster)
{
    inFreshProcess([] {
        ClusterSimulation::clearCallLog();
        expectNotStarted(thrownBy<KOVNativeException>([] { plugin().getHCluster(); }));
        expectNotStarted(thrownBy<KOVNativeException>([] { plugin().getMSCSQuorumResourceName(); }));
        expectNotStarted(thrownBy<KOVNativeException>(
            [] { KOVMSCS<KOVMSCSGroup>::getMSCSObject<MadeWrapper>(u"Web Group"); }));
        // The factory needs the cluster handle before it makes anything, so the missing connection
        // stops it with no wrapper constructed.
        EXPECT_EQ(MadeWrapper::made, 0);
        // Asking for the domain name does not throw before the start, unlike asking for the
        // handle.
        EXPECT_EQ(plugin().getDomainName(), u"");
        EXPECT_TRUE(ClusterSimulation::callLog().empty());
    });
}

TEST(KOVMSCSPluginTest, NoClusterNameOpensTheLocalClusterThenReopensItByItsOwnName)
{
    inFreshProcess([] {
        ClusterSimulation::clearCallLog();
        initMSCSPlugin(properties({{u"service-name", u"KOVAdapter"}}));
        EXPECT_EQ(plugin().getMSCSClusterName(), u"KOVCLUSTER");
        EXPECT_EQ(plugin().getDomainName(), u"KOVCLUSTER");
        EXPECT_EQ(plugin().getServiceName(), u"KOVAdapter");
        EXPECT_NE(plugin().getHCluster(), nullptr);
        // The first handle serves only to learn the name: it is opened without one, read twice,
        // closed, and replaced by a handle opened under KOVCLUSTER. A change in the order or
        // number of these calls shows up here.
        EXPECT_EQ(calls(), (std::vector<std::string>{"OpenCluster()", "GetClusterInformation(KOVCLUSTER)",
                                                     "GetClusterInformation(KOVCLUSTER)", "CloseCluster(KOVCLUSTER)",
                                                     "OpenCluster(KOVCLUSTER)"}));
        // One open handle shows that the temporary one was not kept beside the final one.
        EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::Cluster), 1u);
    });
}

TEST(KOVMSCSPluginTest, ANamedClusterIsKeptUnderTheNameItReports)
{
    inFreshProcess([] {
        ClusterSimulation::clearCallLog();
        // The name is given in lower case. The first open uses it as written, but the plug-in
        // keeps the spelling the cluster reports and uses that for the last open.
        initMSCSPlugin(properties({{u"mscs-cluster-name", u"kovcluster"}}));
        EXPECT_EQ(plugin().getMSCSClusterName(), u"KOVCLUSTER");
        EXPECT_EQ(calls().front(), "OpenCluster(kovcluster)");
        EXPECT_EQ(calls().back(), "OpenCluster(KOVCLUSTER)");
    });
}

struct DomainCase : KOVTestCase {
    const char16_t* given;
    const char16_t* expected;
};

// Only a question mark in first position asks for the cluster's name. So ?Production gives
// KOVCLUSTER, while the same text with a space in front is kept as it is, space included.
const DomainCase domainCases[] = {
    {{"Empty"}, u"", u"KOVCLUSTER"},
    {{"QuestionMarkAlone"}, u"?", u"KOVCLUSTER"},
    {{"QuestionMarkFirst"}, u"?Production", u"KOVCLUSTER"},
    {{"OwnName"}, u"Production", u"Production"},
    {{"QuestionMarkLater"}, u" ?Production", u" ?Production"},
};

class DomainNameTest : public ::testing::TestWithParam<DomainCase> {};

TEST_P(DomainNameTest, FollowsTheGivenNameUnlessItAsksForTheClusters)
{
    // GetParam() is a static member, so the lambda can use it without capturing anything.
    inFreshProcess([] {
        initMSCSPlugin(properties({{u"plugin-domain-name", GetParam().given}}));
        EXPECT_EQ(plugin().getDomainName(), UnicodeString(GetParam().expected));
    });
}

INSTANTIATE_TEST_SUITE_P(Domains, DomainNameTest, ::testing::ValuesIn(domainCases), KOVTestCaseName());

TEST(KOVMSCSPluginTest, OnlyTheThreeKeysCountAndTheLastOfEachWins)
{
    inFreshProcess([] {
        // The cluster name key is in capitals and must be ignored. If keys were matched without
        // regard to case, the start would try to open NOSUCHCLUSTER instead of the local cluster.
        // The service name is given twice to show that Second replaces First.
        initMSCSPlugin(properties({{u"service-name", u"First"},
                                   {u"MSCS-CLUSTER-NAME", u"NOSUCHCLUSTER"},
                                   {u"plugin-domain-name", u"Domain"},
                                   {u"unrelated", u"value"},
                                   {u"service-name", u"Second"}}));
        EXPECT_EQ(plugin().getServiceName(), u"Second");
        EXPECT_EQ(plugin().getDomainName(), u"Domain");
        EXPECT_EQ(plugin().getMSCSClusterName(), u"KOVCLUSTER");
    });
}

TEST(KOVMSCSPluginTest, ASecondStartIsRefusedAndLeavesTheConnection)
{
    inFreshProcess([] {
        initMSCSPlugin(properties({{u"plugin-domain-name", u"First"}}));
        // The handle is remembered so that the refused start can be shown to have neither closed
        // nor replaced it.
        const HCLUSTER running = plugin().getHCluster();
        ClusterSimulation::clearCallLog();
        const auto e = thrownBy<KOVNativeException>(
            [] { initMSCSPlugin(properties({{u"plugin-domain-name", u"Second"}})); });
        EXPECT_EQ(e.getTrace(), u"NULL != this->hCluster");
        EXPECT_EQ(e.getRC(), 4020);
        EXPECT_EQ(e.getKOVMessageId(), u"KOVY0001E");
        EXPECT_EQ(e.getKOVMessageFillIns(), FillIns{u"NULL != this->hCluster"});
        expectRaisedBy(e, "KOVMSCSPluginN", "initKOVMSCSPlugin");
        // An empty log shows that the second start is refused before any cluster call, so the
        // running connection is not touched even briefly.
        EXPECT_TRUE(ClusterSimulation::callLog().empty());
        EXPECT_EQ(plugin().getHCluster(), running);
        EXPECT_EQ(plugin().getDomainName(), u"First");
        EXPECT_EQ(plugin().getMSCSQuorumResourceName(), u"Disk Q:");
    });
}

TEST(KOVMSCSPluginTest, AClusterThatCannotBeOpenedLeavesThePluginUnstarted)
{
    inFreshProcess([] {
        // The text is not a complete description, so installing it reports an error and the opens
        // that follow find no cluster to answer.
        EXPECT_NE(ClusterSimulation::installDescriptionText("{"), "");
        const auto local = thrownBy<KOVMSCSException>([] { initMSCSPlugin(properties({})); });
        EXPECT_EQ(local.getErrorCode(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
        // Without a configured name, the failure text and the first fill-in say NULL; with one, as
        // further down, they carry that name.
        EXPECT_EQ(local.getFailedMSCSFunction(), u"OpenCluster(NULL)");
        EXPECT_EQ(local.getTrace(), windowsText(RPC_S_SERVER_UNAVAILABLE));
        EXPECT_EQ(local.getRC(), 4020);
        EXPECT_EQ(local.getKOVMessagePackage(), u"com.norvak.kov.mscs.nls");
        EXPECT_EQ(local.getKOVMessageClass(), u"KOVMSCSMessages");
        EXPECT_EQ(local.getKOVMessageId(), u"KOVZ0001E");
        EXPECT_EQ(local.getKOVMessageFillIns(), (FillIns{u"NULL", windowsText(RPC_S_SERVER_UNAVAILABLE)}));
        expectRaisedBy(local, "KOVMSCSPluginN", "openCluster");
        expectNotStarted(thrownBy<KOVNativeException>([] { plugin().getHCluster(); }));

        // Everything below needs the sample cluster back, so a failed reset ends the scenario here
        // instead of causing misleading failures later.
        ASSERT_EQ(ClusterSimulation::reset(), "");
        const auto named = thrownBy<KOVMSCSException>(
            [] { initMSCSPlugin(properties({{u"mscs-cluster-name", u"OTHER"}})); });
        EXPECT_EQ(named.getErrorCode(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
        EXPECT_EQ(named.getFailedMSCSFunction(), u"OpenCluster(OTHER)");
        EXPECT_EQ(named.getKOVMessageFillIns(), (FillIns{u"OTHER", windowsText(RPC_S_SERVER_UNAVAILABLE)}));

        // Two starts have failed by now, one local and one by name. This third one succeeds only
        // if neither left a handle or a name behind.
        initMSCSPlugin(properties({}));
        EXPECT_EQ(plugin().getMSCSClusterName(), u"KOVCLUSTER");
    });
}

// The cluster was opened but would not tell its name: the plug-in closes
// that handle again and stays unstarted, so that a later start can succeed.
TEST(KOVMSCSPluginTest, AClusterThatWillNotTellItsNameLeavesThePluginUnstarted)
{
    inFreshProcess([] {
        // A start reads the cluster information twice on its first handle. Failing the second read
        // hits the moment when the cluster is open but its name is not yet known.
        ClusterSimulation::failCall("GetClusterInformation", 2, ERROR_ACCESS_DENIED);
        const auto e = thrownBy<KOVMSCSException>([] { initMSCSPlugin(properties({})); });
        expectClusterFailure(e, ERROR_ACCESS_DENIED, "GetClusterInformation()", 4020);
        expectRaisedBy(e, "KOVMSCSPluginN", "getMSCSClusterName");
        EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::Cluster), 0u);
        expectNotStarted(thrownBy<KOVNativeException>([] { plugin().getHCluster(); }));

        // The fault applied only to the second read, so the new start goes through without
        // clearing it first.
        initMSCSPlugin(properties({}));
        EXPECT_EQ(plugin().getDomainName(), u"KOVCLUSTER");
    });
}

struct QuorumCase : KOVTestCase {
    const char* resource; // empty: no quorum resource
    const char* device;
};

// The long row makes both the resource name and the device path outgrow the initial buffers, and
// the last row has no quorum resource at all. All three go through the same expectations.
const QuorumCase quorumCases[] = {
    {{"Sample"}, "Disk Q:", "Q:\\MSCS\\"},
    {{"NamesLongerThanTheFirstBuffers"}, "Quorum disk of the cluster, forty chars", "\\\\?\\Volume{0123456789abcdef}\\MSCS\\"},
    {{"None"}, "", ""},
};

class QuorumTest : public ::testing::TestWithParam<QuorumCase> {};

TEST_P(QuorumTest, NamesTheQuorumResource)
{
    inFreshProcess([] {
        // The scenario builds its own small cluster because the sample's quorum is fixed. The
        // type, node and group are added before the resource that refers to them.
        ClusterDescription description;
        description.name = "QUORUM";
        description.addResourceType("Physical Disk");
        description.addNode("NODE1");
        description.addGroup("Cluster Group", "NODE1");
        // The row without a quorum resource adds no resource, since there is no name to give it.
        if (*GetParam().resource != '\0') {
            description.addResource(GetParam().resource, "Cluster Group", "Physical Disk");
        }
        description.quorum.resource = GetParam().resource;
        description.quorum.device = GetParam().device;
        ASSERT_EQ(ClusterSimulation::installDescription(description), "");
        initMSCSPlugin(properties({}));
        // Clearing after the start keeps the start's own calls out of what is examined next.
        ClusterSimulation::clearCallLog();
        EXPECT_EQ(plugin().getMSCSQuorumResourceName(), text(GetParam().resource));
        // Two calls are expected in every row, for short names as well as long ones, so the
        // reading pattern must not depend on the length.
        EXPECT_EQ(ClusterSimulation::callCount("GetClusterQuorumResource"), 2u);
    });
}

INSTANTIATE_TEST_SUITE_P(Quorum, QuorumTest, ::testing::ValuesIn(quorumCases), KOVTestCaseName());

TEST(KOVMSCSPluginTest, AFailingQuorumReadIsAClusterFailure)
{
    inFreshProcess([] {
        initMSCSPlugin(properties({}));
        // The first of the two quorum calls fails, and its error must surface as an exception
        // instead of being taken for a missing quorum resource.
        ClusterSimulation::failCall("GetClusterQuorumResource", 1, ERROR_ACCESS_DENIED);
        const auto e = thrownBy<KOVMSCSException>([] { plugin().getMSCSQuorumResourceName(); });
        expectClusterFailure(e, ERROR_ACCESS_DENIED, "GetClusterQuorumResource()");
        expectRaisedBy(e, "KOVMSCSPluginN", "getMSCSQuorumResourceName");
    });
}

TEST(KOVMSCSPluginTest, TheEntryPointsStartAndHandOutTheOneObject)
{
    inFreshProcess([] {
        KOVPropertyList list = properties({{u"plugin-domain-name", u"Entry"}});
        initPlugin(&list);
        // The entry point returns the base class pointer. The cast makes the comparison one
        // between base pointers, as the address of a base part may differ from that of the whole
        // object.
        EXPECT_EQ(getPlugin(), static_cast<KOVNativePlugin*>(&plugin()));
        EXPECT_EQ(getPlugin(), getPlugin());
        EXPECT_EQ(plugin().getDomainName(), u"Entry");
    });
}

TEST(KOVMSCSPluginTest, NoEventSourceBeforeTheStart)
{
    inFreshProcess([] {
        expectNotStarted(thrownBy<KOVNativeException>([] { plugin().initEventPublisher(); }));
        EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::NotifyPort), 0u);
        // Terminating after a failed initialization must be tolerated, as a caller may clean up
        // without knowing how far the start got.
        plugin().termEventPublisher();
    });
}

// The plug-in's own handle closed behind its back: the port reports the close once.
TEST(KOVMSCSPluginTest, AClosedClusterHandleIsReportedAsAnEmptyEventList)
{
    inFreshProcess([] {
        initMSCSPlugin(properties({}));
        plugin().initEventPublisher();
        // The handle is closed directly through the cluster API, so the plug-in learns of it only
        // through its notification port.
        CloseCluster(plugin().getHCluster());
        const KOVEventList none;
        // The expected text is produced by the publisher from an empty list, so this test does not
        // pin down the XML format itself.
        EXPECT_EQ(plugin().getEventXML(), KOVNativeEventPublisher().getEventXML(&none));
        plugin().termEventPublisher();
    });
}

// ---------------------------------------------------------------------------
// The factory of wrappers
// ---------------------------------------------------------------------------

template <class Kind>
void expectMadeOnlyIfFound(const char16_t* existing, DWORD notFound, const char* openFunction)
{
    // The counter and the log are shared by all kinds tested in one scenario, so both are reset
    // before each kind.
    MadeWrapper::made = 0;
    ClusterSimulation::clearCallLog();
    const MadeWrapper wrapper = KOVMSCS<Kind>::template getMSCSObject<MadeWrapper>(existing);
    EXPECT_EQ(wrapper.name, UnicodeString(existing));
    EXPECT_EQ(MadeWrapper::made, 1);
    EXPECT_EQ(ClusterSimulation::callCount(openFunction), 1u);
    // The existence check opens the object and closes it again. A log of exactly two entries rules
    // out further queries and a forgotten close.
    EXPECT_EQ(ClusterSimulation::callLog().size(), 2u) << "one open and one close";

    const auto e = thrownBy<KOVMSCSObjectNotFoundException>(
        [] { KOVMSCS<Kind>::template getMSCSObject<MadeWrapper>(u"No Such Object"); });
    // The error code must be the one for this kind of object, and the failure must name the open
    // function that reported it.
    expectClusterFailure(e, notFound, std::string(openFunction) + "()");
    EXPECT_EQ(MadeWrapper::made, 1) << "no wrapper for a missing object";
}

TEST(KOVMSCSObjectFactoryTest, MakesAWrapperOnlyForAnObjectThatExists)
{
    inFreshProcess([] {
        initMSCSPlugin(properties({}));
        // Each kind is paired with its own not-found code and open function, because the factory
        // takes both from the kind's traits. The names given are objects of the sample cluster.
        expectMadeOnlyIfFound<KOVMSCSGroup>(u"Web Group", ERROR_GROUP_NOT_FOUND, "OpenClusterGroup");
        expectMadeOnlyIfFound<KOVMSCSResource>(u"Web Server", ERROR_RESOURCE_NOT_FOUND, "OpenClusterResource");
        expectMadeOnlyIfFound<KOVMSCSNode>(u"NODE2", ERROR_CLUSTER_NODE_NOT_FOUND, "OpenClusterNode");
        expectMadeOnlyIfFound<KOVMSCSNetwork>(u"Public", ERROR_CLUSTER_NETWORK_NOT_FOUND, "OpenClusterNetwork");
        expectMadeOnlyIfFound<KOVMSCSNetInterface>(u"NODE1 - Private", ERROR_CLUSTER_NETINTERFACE_NOT_FOUND,
                                                   "OpenClusterNetInterface");
        // After five kinds, each with one hit and one miss, the single remaining handle is the
        // cluster connection made by the start.
        EXPECT_EQ(ClusterSimulation::openHandleCount(), 1u) << "only the plug-in's own";
    });
}

TEST(KOVMSCSObjectFactoryTest, ANameThatCannotBeConvertedReachesNoCluster)
{
    inFreshProcess([] {
        initMSCSPlugin(properties({}));
        ClusterSimulation::clearCallLog();
        // A bogus string is ICU's invalid state, which is different from an empty string, and it
        // makes the name conversion fail.
        UnicodeString bogus;
        bogus.setToBogus();
        const auto e =
            thrownBy<KOVNativeException>([&] { KOVMSCS<KOVMSCSGroup>::getMSCSObject<MadeWrapper>(bogus); });
        // The message id is the same as for a plug-in that was not started, but the return code
        // differs: 4012 here, 4020 there.
        EXPECT_EQ(e.getRC(), 4012);
        EXPECT_EQ(e.getKOVMessageId(), u"KOVY0008E");
        EXPECT_EQ(e.getKOVMessagePackage(), u"com.norvak.kov.natplugin.nls");
        EXPECT_EQ(e.getKOVMessageFillIns(), FillIns{e.getTrace()});
        // The name is converted before the cluster is asked, so a bad name causes no open call.
        EXPECT_TRUE(ClusterSimulation::callLog().empty());
    });
}

}  // namespace
