// A plug-in started without a service name: the adapter's service resource
// cannot be looked up, so offline and exclude requests that need it fail as
// objects that are not found; only the quorum group is refused before that.
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSResource.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using icu::UnicodeString;

namespace {

// Sends requests to a plug-in that has no service name and checks which of them fail, and how.
// Offline and exclude requests need the adapter's own service resource, so they end as not found
// before a cluster call is made. The quorum group is refused earlier with another message, while
// online and include requests go through.
KOVRequest request(const UnicodeString& name, const UnicodeString& resourceName, const UnicodeString& resourceClass,
                   const UnicodeString& node = UnicodeString())
{
    return KOVRequest(name, u"typeNative", fixtureDomain(), node, resourceName, resourceClass, KOVPropertyList());
}

// The start of the trace tells which class reported the failure, since groups, resources and nodes
// share one message id.
void expectNotFound(void (*executeRequest)(const KOVRequest&), const KOVRequest& r, const char16_t* traceStart)
{
    const KOVNativeException e = thrownBy<KOVNativeException>([&] { executeRequest(r); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0011E");
    EXPECT_TRUE(e.getTrace().startsWith(traceStart));
}

class NoServiceNameTest : public ClusterWrapperTest {};

TEST_F(NoServiceNameTest, TheServiceLookupFindsNothingToCompare)
{
    thrownBy<KOVMSCSObjectNotFoundException>([] { KOVMSCSResource::getAdapterServiceResourceName(); });
}

TEST_F(NoServiceNameTest, OfflineAndExcludeFailAsNotFound)
{
    // G2, A and N2 all exist in the fixture, so "not found" stems from the lookup of the service
    // resource and not from the target of the request.
    expectNotFound(&KOVMSCSGroup::executeRequest, request(u"Offline", u"G2", u"MSCS.Group"), u"Group not found: ");
    expectNotFound(&KOVMSCSResource::executeRequest, request(u"Offline", u"A", u"MSCS.MoveGroup.Generic Service"),
                   u"Resource not found: ");
    expectNotFound(&KOVMSCSNode::executeRequest, request(u"ExcludeNode", u"N2", u"MSCS.Node", u"N2"),
                   u"Node not found: ");
    // The counts cannot be negative, so a sum of zero proves that none of the three calls was
    // made.
    EXPECT_EQ(ClusterSimulation::callCount("OfflineClusterGroup") + ClusterSimulation::callCount("OfflineClusterResource") +
                  ClusterSimulation::callCount("PauseClusterNode"),
              0u);
}

TEST_F(NoServiceNameTest, TheQuorumGroupIsRefusedFirst)
{
    const KOVNativeException e =
        thrownBy<KOVNativeException>([] { KOVMSCSGroup::executeRequest(request(u"Offline", u"G0", u"MSCS.Group")); });
    // G0 holds the quorum resource Q. Its own id, instead of KOVY0011E, shows that the quorum
    // check runs before the service lookup.
    EXPECT_EQ(e.getKOVMessageId(), u"KOVZ0012E");
}

TEST_F(NoServiceNameTest, OnlineNeedsNoServiceName)
{
    KOVMSCSGroup::executeRequest(request(u"Online", u"G2", u"MSCS.Group"));
    // N2 is paused first so that including it has something to undo. Both requests pass by not
    // throwing.
    ASSERT_TRUE(ClusterSimulation::setState(clustersim::ObjectKind::Node, "N2", ClusterNodePaused));
    KOVMSCSNode::executeRequest(request(u"IncludeNode", u"N2", u"MSCS.Node", u"N2"));
}

}  // namespace
