// The plug-in's operations and its domain record on the fixture cluster.
#include <string>
#include <vector>

#include "KOVCapabilityXMLHandler.h"
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSResource.h"
#include "KOVTestCaseName.h"

namespace kovtest {
namespace {

using clustersim::ClusterSimulation;
using clustersim::ObjectKind;

// Calls the plug-in through plugin() and compares what it lists, refuses or throws with literal
// expectations for the fixture cluster. Lists are flattened by published() into name@node/class
// strings, so those comparisons check order as well as content. Error paths are reached by
// planting a fault or a state in ClusterSimulation before the call, and its call counts then show
// how far the plug-in got. The parameterized suites derive from the common test class and take
// their rows from the tables placed before them.
const KOVMSCSPlugin& plugin() { return *KOVMSCSPlugin::getMSCSPlugin(); }

class KOVMSCSPluginOperationsTest : public ClusterWrapperTest {};

// Every object of the cluster as its wrapper publishes it, kind by kind.
KOVResourceList everyPublishedResource()
{
    // Groups are gathered first and resources last, which matches the plug-in's unfiltered
    // listing: its test expects a group at the front and a fixed resource at the back.
    KOVMSCSObjectList objects;
    KOVMSCSGroup::enumAllMSCSGroups(objects);
    KOVMSCSNetInterface::enumAllMSCSNetInterfaces(objects);
    KOVMSCSNetwork::enumAllMSCSNetworks(objects);
    KOVMSCSNode::enumAllMSCSNodes(objects);
    KOVMSCSResource::enumAllMSCSResources(objects);
    KOVResourceList resources;
    // The criteria list is empty so that the conversion drops nothing that the five calls
    // gathered.
    objects.toKOVResourceList(resources, KOVFilterCriteriaList());
    return resources;
}

std::string propertiesOf(const KOVDomain& domain)
{
    std::string text;
    // toUTF8String appends to its argument, so a single string collects name=value; for one
    // property after another, in list order.
    for (const KOVProperty& property : domain.getProperties()) {
        (property.getName() + u"=" + property.getValue() + u";").toUTF8String(text);
    }
    return text;
}

TEST_F(KOVMSCSPluginOperationsTest, AnEmptyFilterSelectsEveryObjectKindByKind)
{
    const KOVResourceList all = plugin().enumResByFilter(KOVFilterCriteriaList());
    EXPECT_EQ(all, everyPublishedResource());
    EXPECT_EQ(published(all).front(), "G0@/MSCS.Group");
    EXPECT_EQ(published(all).back(), "A@N2/MSCS.FixedResource.Generic Service");
}

// The filter names only a class, so the node objects of both N1 and N2 must come back, and nothing
// of another kind.
TEST_F(KOVMSCSPluginOperationsTest, AFilterSelectsWhatMatchesIt)
{
    const KOVResourceList nodes =
        plugin().enumResByFilter(criteria({criterion(u"filterResourceClass", {u"MSCS.Node"})}));
    EXPECT_EQ(published(nodes), (std::vector<std::string>{"N1@N1/MSCS.Node", "N2@N2/MSCS.Node"}));
}

TEST_F(KOVMSCSPluginOperationsTest, KeysSelectExistingObjectsOfThePluginsDomainOnly)
{
    // Three of the five keys survive. The unknown group is dropped without an exception, and G2 is
    // dropped because its key names another domain. The fixture keys take the node before the
    // name, so the last one is S on N1.
    const KOVResourceList selected = plugin().enumResByKey(keys({
        fixtureKey(u"", u"G1", u"MSCS.Group"),
        fixtureKey(u"", u"No Such Group", u"MSCS.Group"),
        fixtureKey(u"N2", u"N2", u"MSCS.Node"),
        KOVResourceKey(u"OtherDomain", u"", u"G2", u"MSCS.Group"),
        fixtureKey(u"N1", u"S", u"MSCS.FixedResource.Generic Service"),
    }));
    EXPECT_EQ(published(selected), (std::vector<std::string>{"G1@/MSCS.Group", "N2@N2/MSCS.Node",
                                                             "S@N1/MSCS.FixedResource.Generic Service"}));
    // A list holding nothing but a foreign key must select nothing. It must not be treated like a
    // missing selection that returns the whole cluster.
    EXPECT_TRUE(plugin().enumResByKey(keys({KOVResourceKey(u"OtherDomain", u"", u"G2", u"MSCS.Group")})).empty());
}

// The keys are passed in the order given here, and the members are compared in order too, so both
// sequences matter in a row.
struct MembersCase : KOVTestCase {
    std::vector<KOVResourceKey> keys;
    std::vector<std::string> members;
};

// The first braces of a row fill the KOVTestCase base. In OnlyTheFirstKeyCounts the node comes
// first and yields nothing, while G1 behind it would yield three members on its own; the empty
// result therefore shows that the second key is not used.
const MembersCase membersCases[] = {
    {{"GroupGivesTheMoveGroupViewsOfItsResources"},
     {fixtureKey(u"", u"G1", u"MSCS.Group")},
     {"J@/MSCS.MoveGroup.Network Name", "I@/MSCS.MoveGroup.IP Address", "S@/MSCS.MoveGroup.Generic Service"}},
    {{"NetworkGivesItsInterfaces"},
     {fixtureKey(u"", u"Net1", u"MSCS.Network")},
     {"N1 - Net1@N1/MSCS.FixedResource.NetworkInterface", "N2 - Net1@N2/MSCS.FixedResource.NetworkInterface"}},
    {{"MoveGroupResourceGivesItsFixedViews"},
     {fixtureKey(u"", u"D", u"MSCS.MoveGroup.Physical Disk")},
     {"D@N1/MSCS.FixedResource.Physical Disk", "D@N2/MSCS.FixedResource.Physical Disk"}},
    {{"NodeGivesNothing"}, {fixtureKey(u"N1", u"N1", u"MSCS.Node")}, {}},
    {{"FixedResourceGivesNothing"}, {fixtureKey(u"N1", u"D", u"MSCS.FixedResource.Physical Disk")}, {}},
    {{"OnlyTheFirstKeyCounts"},
     {fixtureKey(u"N1", u"N1", u"MSCS.Node"), fixtureKey(u"", u"G1", u"MSCS.Group")},
     {}},
    {{"NoKeyGivesNothing"}, {}, {}},
};

class GroupMembersTest : public KOVMSCSPluginOperationsTest, public ::testing::WithParamInterface<MembersCase> {};

TEST_P(GroupMembersTest, AnswersForTheFirstKey)
{
    // The row holds a plain vector, so its keys are copied one by one into the list type that the
    // plug-in takes, keeping their order.
    KOVResourceKeyList list;
    for (const KOVResourceKey& key : GetParam().keys) {
        list.add(key);
    }
    EXPECT_EQ(published(plugin().enumerateGroupMembers(list)), GetParam().members);
}

// KOVTestCaseName supplies the suffix of each test's name. GoogleTest needs these suffixes to be
// unique within the suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Members, GroupMembersTest, ::testing::ValuesIn(membersCases), KOVTestCaseName());

// A group that does not exist is an error here, whereas enumResByKey silently leaves out a key
// with the same name.
TEST_F(KOVMSCSPluginOperationsTest, AMissingGroupFailsItsMemberList)
{
    EXPECT_THROW(plugin().enumerateGroupMembers(keys({fixtureKey(u"", u"No Such Group", u"MSCS.Group")})),
                 KOVMSCSObjectNotFoundException);
}

TEST_F(KOVMSCSPluginOperationsTest, AMemberThatVanishedIsLeftOutOfTheMemberList)
{
    // I is listed as a member, then gone when its wrapper opens it.
    ClusterSimulation::failCall("OpenClusterResource", 1, ERROR_RESOURCE_NOT_FOUND, "I");
    EXPECT_EQ(published(plugin().enumerateGroupMembers(keys({fixtureKey(u"", u"G1", u"MSCS.Group")}))),
              (std::vector<std::string>{"J@/MSCS.MoveGroup.Network Name", "S@/MSCS.MoveGroup.Generic Service"}));
}

TEST_F(KOVMSCSPluginOperationsTest, TheDomainRecordFollowsTheQuorumAndTheVersion)
{
    const KOVDomain domain = plugin().getDomain();
    EXPECT_EQ(domain.getDomainName(), fixtureDomain());
    EXPECT_EQ(domain.getDomainState(), u"Online");
    EXPECT_EQ(domain.getDomainType(), u"typeFLADomain");
    EXPECT_EQ(domain.getAutomationProductName(), u"KOV Cluster Simulation");
    EXPECT_EQ(domain.getAutomationVersion(), u"Version 5.2 (Build 3790 / Service Pack 2)");
    // The location is tied to the quorum resource: the test without a quorum resource expects it
    // to be blank.
    EXPECT_EQ(domain.getAutomationLocation(), u"N1");
    EXPECT_EQ(domain.getPolicyInfo().getAutomationDomainName(), fixtureDomain());
    EXPECT_FALSE(domain.getLogAttentionRequired());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test.
    // Properties after the first two may change without breaking it.
    EXPECT_EQ(propertiesOf(domain).rfind("ClusterName=FIXTURE;QuorumResourceName=Q;", 0), 0u) << propertiesOf(domain);
    // The capability document is published inside single quotes, so the first character is a quote
    // and the last two are the closing bracket and a quote. indexOf gives -1 when the text is
    // absent.
    EXPECT_TRUE(domain.getAdapterCapabilityXML().startsWith(u"'"));
    EXPECT_NE(domain.getAdapterCapabilityXML().indexOf(u"<tns:Capability"), -1);
    EXPECT_TRUE(domain.getAdapterCapabilityXML().endsWith(u">'"));
    EXPECT_NE(domain.getAdapterCapabilityXML().indexOf(u"MSCS.FixedResource.NetworkInterface"), -1);
    EXPECT_EQ(plugin().initDomain().getAutomationVersion(), domain.getAutomationVersion());
    EXPECT_EQ(plugin().checkHealth().getDomainState(), u"Online");
}

TEST_F(KOVMSCSPluginOperationsTest, AQuorumResourceNotOnlineTakesTheDomainOffline)
{
    // A pending state counts as offline too, not just a stopped or failed one. Each round sets a
    // new state and asks again, so the record has to be built from the current state rather than a
    // remembered one.
    for (int state : {ClusterResourceOffline, ClusterResourceFailed, ClusterResourceOnlinePending}) {
        ClusterSimulation::setState(ObjectKind::Resource, "Q", state);
        EXPECT_EQ(plugin().getDomain().getDomainState(), u"Offline") << state;
    }
}

TEST_F(KOVMSCSPluginOperationsTest, WithoutQuorumOrServicePackTheRecordSaysSo)
{
    clustersim::ClusterDescription cluster = fixtureCluster();
    cluster.quorum.resource = "";
    cluster.version.servicePack = "";
    install(cluster);
    const KOVDomain domain = plugin().getDomain();
    // A cluster without a quorum resource counts as online, unlike one whose quorum resource is
    // down. The property name stays in the record, with nothing after its equals sign.
    EXPECT_EQ(domain.getDomainState(), u"Online");
    EXPECT_EQ(domain.getAutomationLocation(), u"");
    EXPECT_EQ(domain.getAutomationVersion(), u"Version 5.2 (Build 3790)");
    EXPECT_EQ(propertiesOf(domain).rfind("ClusterName=FIXTURE;QuorumResourceName=;", 0), 0u);
}

// Every read on the quorum resource's handle may fail; the handle is closed
// each time (the fixture's tear-down counts the handles left open).
TEST_F(KOVMSCSPluginOperationsTest, AFailedQuorumReadClosesItsHandle)
{
    // Building one record reads the state of Q at least twice, so the fault is planted on the
    // first read and then on the second. Both must end in an exception with the handle closed.
    for (unsigned nth : {1u, 2u}) {
        ClusterSimulation::failCall("GetClusterResourceState", nth, ERROR_ACCESS_DENIED, "Q");
        EXPECT_THROW(plugin().getDomain(), KOVMSCSException) << nth;
        // Counting inside the loop shows which of the two reads leaked; the tear-down alone could
        // not tell them apart.
        EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::Resource), 0u) << nth;
        ClusterSimulation::clearFaults();
    }
    // Here the open itself fails, so there is no handle to close, and the reported function text
    // carries the resource name.
    ClusterSimulation::failCall("OpenClusterResource", 1, ERROR_ACCESS_DENIED, "Q");
    const auto e = thrownBy<KOVMSCSException>([] { plugin().getDomain(); });
    expectClusterFailure(e, ERROR_ACCESS_DENIED, "OpenClusterResource(Q)");
}

TEST_F(KOVMSCSPluginOperationsTest, AFailedVersionReadFailsTheRecord)
{
    ClusterSimulation::failCall("GetClusterInformation", 1, ERROR_ACCESS_DENIED);
    const auto e = thrownBy<KOVMSCSException>([] { plugin().getDomain(); });
    expectClusterFailure(e, ERROR_ACCESS_DENIED, "GetClusterInformation()");
}


// The name comes before the node here, the reverse of fixtureKey. Both are plain strings, so
// swapped arguments would still compile.
KOVResource requestedResource(const char16_t* name, const char16_t* node, const char16_t* resourceClass)
{
    KOVResource resource;
    resource.setDomainName(fixtureDomain());
    resource.setNodeName(node);
    resource.setResourceName(name);
    resource.setResourceClass(resourceClass);
    return resource;
}

TEST_F(KOVMSCSPluginOperationsTest, CreationMakesAGroupAndItsResourceAndAnswersNothing)
{
    KOVResourceList requested;
    requested.add(requestedResource(u"New", u"N2", u"MSCS.MoveGroup.Physical Disk"));
    // Creation answers with an empty list even on success, so the result has to be read back by
    // key. One request for New must yield both a group and a move group resource of that name.
    EXPECT_TRUE(plugin().createResources(requested).empty());
    EXPECT_EQ(published(plugin().enumResByKey(keys({fixtureKey(u"", u"New", u"MSCS.Group"),
                                                    fixtureKey(u"", u"New", u"MSCS.MoveGroup.Physical Disk")}))),
              (std::vector<std::string>{"New@/MSCS.Group", "New@/MSCS.MoveGroup.Physical Disk"}));
}

struct RefusedCreationCase : KOVTestCase {
    const char16_t* node;
    const char16_t* resourceClass;
};

// Each row has one defect: a class that cannot be created this way, a prefix with no type behind
// it, a group class, or a valid class without a node.
const RefusedCreationCase refusedCreationCases[] = {
    {{"FixedResourceClass"}, u"N1", u"MSCS.FixedResource.Physical Disk"},
    {{"PrefixWithoutType"}, u"N1", u"MSCS.MoveGroup."},
    {{"GroupClass"}, u"N1", u"MSCS.Group"},
    {{"NoNode"}, u"", u"MSCS.MoveGroup.Physical Disk"},
};

class RefusedCreationTest : public KOVMSCSPluginOperationsTest,
                            public ::testing::WithParamInterface<RefusedCreationCase> {};

TEST_P(RefusedCreationTest, IsRefusedBeforeAnyGroupIsMade)
{
    KOVResourceList requested;
    requested.add(requestedResource(u"Refused", GetParam().node, GetParam().resourceClass));
    const auto e = thrownBy<KOVNativeException>([&requested] { plugin().createResources(requested); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0011E");
    EXPECT_EQ(e.getRC(), 4012);
    // The fill-ins are name, class, domain and node, in that order, and they repeat the request's
    // own values.
    EXPECT_EQ(e.getKOVMessageFillIns(),
              (FillIns{u"Refused", GetParam().resourceClass, fixtureDomain(), GetParam().node}));
    // A count of zero shows that the request is checked before the cluster is changed, so a
    // refusal leaves no half-made group behind.
    EXPECT_EQ(ClusterSimulation::callCount("CreateClusterGroup"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Creation, RefusedCreationTest, ::testing::ValuesIn(refusedCreationCases),
                         KOVTestCaseName());

TEST_F(KOVMSCSPluginOperationsTest, ARequestNoKindServesEndsTheListAfterTheOnesBefore)
{
    KOVRequestList requests;
    // The unknown class stands between two valid requests for the same group, so the number of
    // offline calls tells where processing stopped.
    for (const char16_t* resourceClass : {u"MSCS.Group", u"MSCS.Unknown", u"MSCS.Group"}) {
        KOVRequest request;
        request.setRequestName(u"Offline");
        request.setDomainName(fixtureDomain());
        request.setResourceName(u"G2");
        request.setResourceClass(resourceClass);
        requests.add(request);
    }
    const auto e = thrownBy<KOVNativeException>([&requests] { plugin().executeRequest(requests); });
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0011E");
    EXPECT_EQ(e.getKOVMessageFillIns(), (FillIns{u"G2", u"MSCS.Unknown", fixtureDomain(), u""}));
    EXPECT_TRUE(e.getTrace().startsWith(u"Invalid resource key: "));
    // One call means that the first request ran and the third did not. Zero would mean the whole
    // list was checked up front, and two that the list went on after the error.
    EXPECT_EQ(ClusterSimulation::callCount("OfflineClusterGroup"), 1u);
}

TEST_F(KOVMSCSPluginOperationsTest, EventRelationsLeaveOutPossibleOwnersAndInterfaceOwnership)
{
    KOVFilterCriteriaList eventRelations = criteria({criterion(u"ALL_EVENT_RELATIONS")});
    const KOVRelationList some = plugin().enumRelByFilter(eventRelations);
    const KOVRelationList all = plugin().enumRelByFilter(KOVFilterCriteriaList());
    // The loop below would also pass on an empty list or if no relation were HostedBy at all; the
    // strict comparison shows that the criterion really removes relations.
    EXPECT_LT(some.size(), all.size());
    for (const KOVRelation& relation : some) {
        EXPECT_NE(relation.getRelationName(), u"HostedBy");
    }
}

}  // namespace
}  // namespace kovtest
