// The owning lists: members are clones that the list deletes, copies hold
// clones of their own, and conversion keeps the members' order.
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSResource.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using clustersim::HandleKind;

namespace {

// Checks the list that owns clones of cluster wrappers. Open handle counts serve as the evidence
// for ownership: a wrapper opens its handle when it is converted, keeps it, and closes it when
// deleted. The tests thus see whether copying, assigning and clearing create or delete the right
// members. Others check the order of conversion, a failure in the middle, and comparison by key.
class ObjectListTest : public ClusterWrapperTest {};

TEST_F(ObjectListTest, AnEmptyListConvertsToNothing)
{
    KOVMSCSObjectList objects;
    KOVResourceList resources;
    EXPECT_EQ(objects.toKOVResourceList(resources, KOVFilterCriteriaList()), 0);
    EXPECT_TRUE(resources.empty());
}

TEST_F(ObjectListTest, MembersConvertInListOrderAndTheCountsAddUp)
{
    KOVMSCSObjectList objects;
    objects.add(KOVMSCSGroup(u"G2"));
    objects.add(KOVMSCSResource(u"S"));
    objects.add(KOVMSCSNode(u"N1"));
    KOVResourceList resources;
    // The group and the node give one resource each. S gives three, its move group and one fixed
    // resource for each of the two nodes, so the total is 1 + 3 + 1 = 5.
    EXPECT_EQ(objects.toKOVResourceList(resources, KOVFilterCriteriaList()), 5);
    EXPECT_EQ(published(resources),
              (std::vector<std::string>{"G2@/MSCS.Group", "S@/MSCS.MoveGroup.Generic Service",
                                        "S@N1/MSCS.FixedResource.Generic Service",
                                        "S@N2/MSCS.FixedResource.Generic Service", "N1@N1/MSCS.Node"}));
}

TEST_F(ObjectListTest, ACopyOutlivesItsSourceAndOpensItsOwnHandles)
{
    auto source = std::make_unique<KOVMSCSObjectList>();
    source->add(KOVMSCSGroup(u"G0"));
    KOVResourceList resources;
    // Converting makes the member of source open its group handle, so the zero after reset() shows
    // that the member was really deleted.
    source->toKOVResourceList(resources, KOVFilterCriteriaList());
    const KOVMSCSObjectList copy(*source);
    source.reset();
    EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::Group), 0u);
    ASSERT_EQ(copy.size(), 1u);
    KOVMSCSObjectList second;
    second = copy;
    // The result counts only what this call added, although resources already holds G0 from
    // before. Only second has been converted, so one group handle is open and copy has none.
    EXPECT_EQ(second.toKOVResourceList(resources, KOVFilterCriteriaList()), 1);
    EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::Group), 1u);
}

TEST_F(ObjectListTest, AssignmentReplacesTheMembersAndSelfAssignmentKeepsThem)
{
    KOVMSCSObjectList objects;
    objects.add(KOVMSCSNode(u"N1"));
    KOVResourceList resources;
    objects.toKOVResourceList(resources, KOVFilterCriteriaList());
    EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::Node), 1u);

    // Self-assignment through a reference: deleting the old members before cloning the new ones
    // would destroy the source. The node handle that stays open shows that the member was kept.
    KOVMSCSObjectList& same = objects;
    objects = same;
    EXPECT_EQ(objects.size(), 1u);
    EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::Node), 1u);

    KOVMSCSObjectList groups;
    groups.add(KOVMSCSGroup(u"G1"));
    groups.add(KOVMSCSGroup(u"G2"));
    // Replacing the members deletes the node wrapper, which closes its handle; the new groups open
    // none until they are converted.
    objects = groups;
    EXPECT_EQ(objects.size(), 2u);
    EXPECT_EQ(ClusterSimulation::openHandleCount(HandleKind::Node), 0u);
    objects.clear();
    EXPECT_EQ(objects.size(), 0u);
}

TEST_F(ObjectListTest, AMemberThatFailsLeavesTheEarlierResourcesInPlace)
{
    KOVMSCSObjectList objects;
    objects.add(KOVMSCSNode(u"N1"));
    objects.add(KOVMSCSGroup(u"G1"));
    // N1 converts before G1 fails to open. The exception passes through the list without undoing
    // the entry already added.
    ClusterSimulation::failCall("OpenClusterGroup", 1, ERROR_ACCESS_DENIED);
    KOVResourceList resources;
    thrownBy<KOVMSCSException>([&] { objects.toKOVResourceList(resources, KOVFilterCriteriaList()); });
    EXPECT_EQ(published(resources), std::vector<std::string>{"N1@N1/MSCS.Node"});
}

TEST_F(ObjectListTest, WrappersCompareByTheirKeys)
{
    const KOVMSCSGroup group(u"G1");
    EXPECT_TRUE(group == KOVMSCSGroup(u"G1"));
    EXPECT_FALSE(group == KOVMSCSGroup(u"G2"));
    // Both have the name G1, but their classes differ, and the class is part of the key.
    EXPECT_FALSE(KOVMSCSNode(u"G1") == group);
    const KOVMSCSNode empty;
    // The domain is filled in even for a wrapper without a name, so an empty wrapper's key is not
    // an empty key.
    EXPECT_EQ(empty.getDomainName(), fixtureDomain());
    EXPECT_EQ(empty.getResourceName(), u"");
    EXPECT_EQ(empty.getNodeName(), u"");
    EXPECT_EQ(KOVMSCSGroup(icu::UnicodeString()).getResourceKey(), fixtureKey(u"", u"", u"MSCS.Group"));
}

}  // namespace
