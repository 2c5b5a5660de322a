// Selecting cluster objects by key and by filter: which keys and filters can
// denote each kind, what the enumerations return, and that a filter that
// cannot select a kind costs no cluster call.
#include <functional>
#include <string>
#include <vector>

#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSResource.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using icu::UnicodeString;

namespace {

// One kind of wrapper as the selection sees it.
struct Kind {
    // Printed with each failed check. The loops below run one body over all five kinds, so the
    // compared values alone would not tell which kind disagreed.
    const char* name;
    bool (*eligibleForKey)(const KOVResourceKey&);
    bool (*eligibleForFilter)(const KOVFilterCriteriaList&);
    // The initialisers below give byFilter and byKeys the same function name. The parameter types
    // of the pointer pick the overload: a criteria list here, a key list in byKeys. Either one
    // fills the list passed first and returns how many wrappers it selected.
    int (*byFilter)(KOVMSCSObjectList&, const KOVFilterCriteriaList&);
    int (*byKeys)(KOVMSCSObjectList&, const KOVResourceKeyList&);
};

const Kind GROUP{"Group", KOVMSCSGroup::isEligibleForKey, KOVMSCSGroup::isEligibleForFilter,
                 KOVMSCSGroup::enumMatchingMSCSGroups, KOVMSCSGroup::enumMatchingMSCSGroups};
const Kind RESOURCE{"Resource", KOVMSCSResource::isEligibleForKey, KOVMSCSResource::isEligibleForFilter,
                    KOVMSCSResource::enumMatchingMSCSResources, KOVMSCSResource::enumMatchingMSCSResources};
const Kind NODE{"Node", KOVMSCSNode::isEligibleForKey, KOVMSCSNode::isEligibleForFilter,
                KOVMSCSNode::enumMatchingMSCSNodes, KOVMSCSNode::enumMatchingMSCSNodes};
const Kind NETWORK{"Network", KOVMSCSNetwork::isEligibleForKey, KOVMSCSNetwork::isEligibleForFilter,
                   KOVMSCSNetwork::enumMatchingMSCSNetworks, KOVMSCSNetwork::enumMatchingMSCSNetworks};
const Kind NET_INTERFACE{"NetInterface", KOVMSCSNetInterface::isEligibleForKey,
                         KOVMSCSNetInterface::isEligibleForFilter, KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces,
                         KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces};
// The position in this array is the column in the eligible vectors of both case tables. Reordering
// the kinds, or adding one, means changing each row of keyCases and filterCases in step.
const Kind KINDS[] = {GROUP, RESOURCE, NODE, NETWORK, NET_INTERFACE};

// Gives the selected names in list order, so one comparison checks which objects were chosen,
// their order and any repeats. The downcast is unchecked: each member of the list must really be a
// KOVMSCSObject, which holds for the five kinds used here.
std::vector<std::string> names(const KOVMSCSObjectList& objects)
{
    std::vector<std::string> result;
    for (const KOVMSCSBase* member : objects) {
        // toUTF8String appends to its argument, so the string has to be a fresh one for each
        // member. A shared string would carry the earlier names along.
        std::string name;
        static_cast<const KOVMSCSObject*>(member)->getResourceName().toUTF8String(name);
        result.push_back(name);
    }
    return result;
}

// ---------------------------------------------------------------------------
// Keys
// ---------------------------------------------------------------------------

struct KeyCase : KOVTestCase {
    KOVResourceKey key;
    // Group, resource, node, network, interface.
    std::vector<bool> eligible;
};

// fixtureKey takes node, name and class; the four-part constructor puts the domain in front. Each
// row close to an accepted one differs in a single part: a group key turns ineligible when it gets
// a node, a fixed resource or node key when it loses its node. An empty group name is still
// accepted, and the class is compared with its case. The NetInterface row suits two kinds, since
// its class also has the fixed resource prefix. Its node N2 does not fit the name "N1 - Net1", and
// eligibility does not mind.
const KeyCase keyCases[] = {
    {{"Group"}, fixtureKey(u"", u"G0", u"MSCS.Group"), {true, false, false, false, false}},
    {{"GroupWithoutName"}, fixtureKey(u"", u"", u"MSCS.Group"), {true, false, false, false, false}},
    {{"GroupOnANode"}, fixtureKey(u"N1", u"G0", u"MSCS.Group"), {false, false, false, false, false}},
    {{"GroupOfAnotherDomain"}, KOVResourceKey(u"Other", u"", u"G0", u"MSCS.Group"), {false, false, false, false, false}},
    {{"MoveGroupResource"}, fixtureKey(u"", u"S", u"MSCS.MoveGroup.Generic Service"), {false, true, false, false, false}},
    {{"MoveGroupResourceOnANode"}, fixtureKey(u"N1", u"S", u"MSCS.MoveGroup.Generic Service"),
     {false, false, false, false, false}},
    {{"FixedResource"}, fixtureKey(u"N1", u"S", u"MSCS.FixedResource.Generic Service"), {false, true, false, false, false}},
    {{"FixedResourceWithoutNode"}, fixtureKey(u"", u"S", u"MSCS.FixedResource.Generic Service"),
     {false, false, false, false, false}},
    {{"FixedResourceOfAnotherDomain"}, KOVResourceKey(u"Other", u"N1", u"S", u"MSCS.FixedResource.Generic Service"),
     {false, false, false, false, false}},
    {{"Node"}, fixtureKey(u"N1", u"N1", u"MSCS.Node"), {false, false, true, false, false}},
    {{"NodeWithoutNode"}, fixtureKey(u"", u"N1", u"MSCS.Node"), {false, false, false, false, false}},
    {{"Network"}, fixtureKey(u"", u"Net1", u"MSCS.Network"), {false, false, false, true, false}},
    {{"NetworkOnANode"}, fixtureKey(u"N1", u"Net1", u"MSCS.Network"), {false, false, false, false, false}},
    {{"NetInterface"}, fixtureKey(u"N2", u"N1 - Net1", u"MSCS.FixedResource.NetworkInterface"),
     {false, true, false, false, true}},
    {{"NetInterfaceWithoutNode"}, fixtureKey(u"", u"N1 - Net1", u"MSCS.FixedResource.NetworkInterface"),
     {false, false, false, false, false}},
    {{"ClassInOtherCase"}, fixtureKey(u"", u"G0", u"mscs.group"), {false, false, false, false, false}},
};

// The parameter interface is added here because the same fixture base also serves the plain TEST_F
// suites in this file.
class KeyEligibilityTest : public ClusterWrapperTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyEligibilityTest, OnlyTheKindsWhoseKeysItCanBeServeIt)
{
    for (std::size_t kind = 0; kind < std::size(KINDS); ++kind) {
        // The index is not range checked by the vector, so each row must hold five flags.
        EXPECT_EQ(KINDS[kind].eligibleForKey(GetParam().key), GetParam().eligible[kind]) << KINDS[kind].name;
    }
    // One check after the loop covers all five kinds: eligibility is decided from the key alone.
    // It also relies on the fixture handing over an empty call log.
    EXPECT_TRUE(ClusterSimulation::callLog().empty());
}

// googletest wants the generated names to be unique within a suite, so two rows of keyCases must
// not share a name.
INSTANTIATE_TEST_SUITE_P(Keys, KeyEligibilityTest, ::testing::ValuesIn(keyCases), KOVTestCaseName());

class KeySelectionTest : public ClusterWrapperTest {};

TEST_F(KeySelectionTest, EligibleKeysOfExistingObjectsAddOneWrapperEach)
{
    struct Row {
        // A reference is enough because the kinds live at namespace scope and outlast the rows.
        const Kind& kind;
        KOVResourceKeyList keys;
        std::vector<std::string> selected;
    };
    // The group row has four keys and two results. "Gone" names no object, and the key with node
    // N1 is not eligible, so both drop out without an error. "g2" finds the same group as "G2",
    // because lookup ignores case, and yields a second wrapper that keeps the spelling of its key.
    // The resource row shows the same for S, asked for once as a fixed and once as a moving
    // resource: repeats are not merged.
    const Row rows[] = {
        {GROUP,
         keys({fixtureKey(u"", u"G2", u"MSCS.Group"), fixtureKey(u"", u"Gone", u"MSCS.Group"),
               fixtureKey(u"N1", u"G0", u"MSCS.Group"), fixtureKey(u"", u"g2", u"MSCS.Group")}),
         {"G2", "g2"}},
        {RESOURCE,
         keys({fixtureKey(u"N1", u"S", u"MSCS.FixedResource.Generic Service"),
               fixtureKey(u"", u"S", u"MSCS.MoveGroup.Generic Service"),
               fixtureKey(u"", u"Gone", u"MSCS.MoveGroup.Physical Disk")}),
         {"S", "S"}},
        {NODE, keys({fixtureKey(u"N2", u"N2", u"MSCS.Node"), fixtureKey(u"N3", u"N3", u"MSCS.Node")}), {"N2"}},
        {NETWORK, keys({fixtureKey(u"", u"Net1", u"MSCS.Network"), fixtureKey(u"", u"Net2", u"MSCS.Network")}),
         {"Net1"}},
        {NET_INTERFACE,
         keys({fixtureKey(u"N1", u"N2 - Net1", u"MSCS.FixedResource.NetworkInterface"),
               fixtureKey(u"N1", u"N3 - Net1", u"MSCS.FixedResource.NetworkInterface")}),
         {"N2 - Net1"}},
    };
    for (const Row& row : rows) {
        // A new list for each row keeps the returned count equal to the size of the list, so the
        // two checks below agree on what was added.
        KOVMSCSObjectList objects;
        EXPECT_EQ(row.kind.byKeys(objects, row.keys), static_cast<int>(row.selected.size())) << row.kind.name;
        EXPECT_EQ(names(objects), row.selected) << row.kind.name;
    }
}

TEST_F(KeySelectionTest, AnInterfaceTakesItsNodeFromTheClusterNotFromTheKey)
{
    // The key names N1 as the node, while the interface "N2 - Net1" belongs to N2. The wrapper
    // must report N2, so the key's node serves to make the key eligible and is not copied into the
    // wrapper.
    KOVMSCSObjectList objects;
    KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces(
        objects, keys({fixtureKey(u"N1", u"N2 - Net1", u"MSCS.FixedResource.NetworkInterface")}));
    // Has to stop the test, since reading the first element of an empty list is undefined.
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(static_cast<const KOVMSCSObject*>(*objects.begin())->getNodeName(), u"N2");
}

// ---------------------------------------------------------------------------
// Filters
// ---------------------------------------------------------------------------

struct FilterCase : KOVTestCase {
    KOVFilterCriteriaList filter;
    // Group, resource, node, network, interface.
    std::vector<bool> eligible;
};

// These strings are built at run time, in the order they are defined in this file. They must stay
// above filterCases, which copies them while it is being initialised.
const UnicodeString TYPE(u"filterRelationType");
const UnicodeString DIRECTION(u"filterRelationDirection");
const UnicodeString FORWARD(u"filterValueDirectionForward");
const UnicodeString BACKWARD(u"filterValueDirectionBackward");

// Several criteria must all hold. typeResource admits resources and interfaces, but together with
// a MoveGroup class it leaves no kind at all. The name is not judged here: "nothing*" matches no
// object, yet each kind stays eligible. Relation type and direction are weighed together.
// Membership backward admits resource and interface, hosting backward admits the node, and both
// types with that one direction leave only the node, so such a row is not the union of its single
// rows.
const FilterCase filterCases[] = {
    {{"ClassGroup"}, criteria({criterion(u"filterResourceClass", {u"MSCS.Group"})}), {true, false, false, false, false}},
    {{"ClassWildcard"}, criteria({criterion(u"filterResourceClass", {u"*"})}), {true, true, true, true, true}},
    {{"ClassNode"}, criteria({criterion(u"filterResourceClass", {u"MSCS.Node"})}), {false, false, true, false, false}},
    {{"ClassFixedPrefix"}, criteria({criterion(u"filterResourceClass", {u"MSCS.FixedResource.*"})}),
     {false, true, false, false, true}},
    {{"TypeResource"}, criteria({criterion(u"filterResourceType", {u"typeResource"})}),
     {false, true, false, false, true}},
    {{"TypeResourceGroup"}, criteria({criterion(u"filterResourceType", {u"typeResourceGroup"})}),
     {true, true, false, true, false}},
    {{"TypeNode"}, criteria({criterion(u"filterResourceType", {u"typeNode"})}), {false, false, true, false, false}},
    {{"TypeResourceWithMoveGroupClass"},
     criteria({criterion(u"filterResourceType", {u"typeResource"}),
               criterion(u"filterResourceClass", {u"MSCS.MoveGroup.Generic Service"})}),
     {false, false, false, false, false}},
    {{"NodeN1"}, criteria({criterion(u"filterResourceNode", {u"N1"})}), {false, true, true, false, true}},
    {{"NameOnly"}, criteria({criterion(u"filterResourceName", {u"nothing*"})}), {true, true, true, true, true}},
    {{"ResourceRequestList"}, criteria({criterion(u"filterCriteriaResourceRequestList")}),
     {false, false, false, false, false}},
    {{"TopLevelResource"}, criteria({criterion(u"filterCriteriaTopLevelResource")}), {true, false, false, true, false}},
    {{"UnknownCriterion"}, criteria({criterion(u"filterSomething", {u"x"})}), {true, true, true, false, false}},
    // An absent direction holds both directions.
    {{"MembershipAnyDirection"}, criteria({criterion(TYPE, {u"typeGroupMembership"})}),
     {true, true, false, true, true}},
    {{"MembershipForward"}, criteria({criterion(TYPE, {u"typeGroupMembership"}), criterion(DIRECTION, {FORWARD})}),
     {true, true, false, true, false}},
    {{"MembershipBackward"}, criteria({criterion(TYPE, {u"typeGroupMembership"}), criterion(DIRECTION, {BACKWARD})}),
     {false, true, false, false, true}},
    {{"HostingForward"}, criteria({criterion(TYPE, {u"typeHostingNode"}), criterion(DIRECTION, {FORWARD})}),
     {false, true, false, false, true}},
    {{"HostingBackward"}, criteria({criterion(TYPE, {u"typeHostingNode"}), criterion(DIRECTION, {BACKWARD})}),
     {false, false, true, false, false}},
    {{"DependencyOnly"}, criteria({criterion(TYPE, {u"typeResourceToResource"})}), {false, true, false, false, false}},
    {{"BothTypesOneDirection"},
     criteria({criterion(TYPE, {u"typeGroupMembership", u"typeHostingNode"}), criterion(DIRECTION, {BACKWARD})}),
     {false, false, true, false, false}},
    {{"DirectionOnly"}, criteria({criterion(DIRECTION, {BACKWARD})}), {false, false, true, false, false}},
};

class FilterEligibilityTest : public ClusterWrapperTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterEligibilityTest, AKindTheFilterCannotSelectIsNotEnumerated)
{
    for (std::size_t kind = 0; kind < std::size(KINDS); ++kind) {
        SCOPED_TRACE(KINDS[kind].name);
        EXPECT_EQ(KINDS[kind].eligibleForFilter(GetParam().filter), GetParam().eligible[kind]);
        // For an eligible kind only the flag is checked here; what its enumeration returns is the
        // subject of FilterSelectionTest.
        if (!GetParam().eligible[kind]) {
            // Cleared for each kind, so that the empty log below speaks for this one enumeration
            // and not for the kinds before it.
            ClusterSimulation::clearCallLog();
            KOVMSCSObjectList objects;
            EXPECT_EQ(KINDS[kind].byFilter(objects, GetParam().filter), 0);
            EXPECT_EQ(objects.size(), 0u);
            EXPECT_TRUE(ClusterSimulation::callLog().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Filters, FilterEligibilityTest, ::testing::ValuesIn(filterCases), KOVTestCaseName());

class FilterSelectionTest : public ClusterWrapperTest {};

TEST_F(FilterSelectionTest, TheEnumerationsKeepWhatPassesThePreCheckInClusterOrder)
{
    struct Row {
        const Kind& kind;
        KOVFilterCriteriaList filter;
        std::vector<std::string> selected;
    };
    // An empty filter selects everything, in the order of the cluster and not of the alphabet. In
    // the second row the two name criteria are both applied, while the values inside one are
    // alternatives: "G*" keeps G0, G1 and G2, then {G1, G2} drops G0. Narrowing keeps the order
    // too: the moving Generic Service resources come out as S, A, just as they stand in the full
    // list.
    const Row rows[] = {
        {GROUP, KOVFilterCriteriaList(), {"G0", "G1", "G2"}},
        {GROUP, criteria({criterion(u"filterResourceName", {u"G*"}), criterion(u"filterResourceName", {u"G1", u"G2"})}),
         {"G1", "G2"}},
        {RESOURCE, KOVFilterCriteriaList(), {"D", "Q", "J", "I", "S", "D2", "B", "C", "A"}},
        {RESOURCE, criteria({criterion(u"filterResourceName", {u"D*"})}), {"D", "D2"}},
        {RESOURCE, criteria({criterion(u"filterResourceClass", {u"MSCS.MoveGroup.Generic Service"})}), {"S", "A"}},
        {RESOURCE, criteria({criterion(TYPE, {u"typeResourceToResource"}), criterion(u"filterResourceClass",
                                                                                        {u"MSCS.FixedResource.Physical Disk"})}),
         {"D", "D2", "B", "C"}},
        {NODE, criteria({criterion(u"filterResourceName", {u"*2"})}), {"N2"}},
        {NODE, criteria({criterion(TYPE, {u"typeHostingNode"}), criterion(u"filterResourceNode", {u"N1"})}), {"N1"}},
        {NETWORK, criteria({criterion(u"filterCriteriaTopLevelResource")}), {"Net1"}},
        {NET_INTERFACE, criteria({criterion(u"filterResourceNode", {u"N2"})}), {"N2 - Net1"}},
    };
    for (const Row& row : rows) {
        KOVMSCSObjectList objects;
        EXPECT_EQ(row.kind.byFilter(objects, row.filter), static_cast<int>(row.selected.size())) << row.kind.name;
        EXPECT_EQ(names(objects), row.selected) << row.kind.name;
    }
}

TEST_F(FilterSelectionTest, WrappersMadeWhileSelectingHoldNoHandleUntilTheyPublish)
{
    // These calls use the overloads that fill a list of wrapper objects instead of a
    // KOVMSCSObjectList, so each wrapper is an element that can be published directly further
    // down.
    std::list<KOVMSCSResource> resources;
    EXPECT_EQ(KOVMSCSResource::enumMatchingMSCSResources(resources, KOVFilterCriteriaList()), 9);
    std::list<KOVMSCSGroup> groups;
    EXPECT_EQ(KOVMSCSGroup::enumMatchingMSCSGroups(groups, KOVFilterCriteriaList()), 3);
    std::list<KOVMSCSNode> nodes;
    EXPECT_EQ(KOVMSCSNode::enumMatchingMSCSNodes(nodes, KOVFilterCriteriaList()), 2);
    // Fourteen wrappers exist by now (9 + 3 + 2), yet a single handle of any kind is open.
    // Whatever was opened while selecting has been closed again.
    EXPECT_EQ(ClusterSimulation::openHandleCount(), 1u);
    // Groups and nodes are made from names alone.
    EXPECT_EQ(ClusterSimulation::callCount("OpenClusterGroup") + ClusterSimulation::callCount("OpenClusterNode"), 0u);

    KOVResourceList published;
    // Publishing is what makes a wrapper open its object. One wrapper of each kind is published,
    // so each kind's handle count below rises to one and no further.
    resources.front().toKOVResourceList(published, KOVFilterCriteriaList());
    groups.front().toKOVResourceList(published, KOVFilterCriteriaList());
    nodes.front().toKOVResourceList(published, KOVFilterCriteriaList());
    EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::Resource), 1u);
    EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::Group), 1u);
    EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::Node), 1u);
    // A published wrapper keeps its handle for later calls.
    ClusterSimulation::clearCallLog();
    // The second publication must find the handle of the first. If the wrapper let it go after
    // publishing, this call would have to open the resource again.
    resources.front().toKOVResourceList(published, KOVFilterCriteriaList());
    EXPECT_EQ(ClusterSimulation::callCount("OpenClusterResource"), 0u);
}

TEST_F(FilterSelectionTest, SupportedClassesNameEveryResourceTypeTwice)
{
    // All five calls append to this one list and return only what they added: 1 + 10 + 1 + 1 + 1 =
    // 14. The ten of the resources are five types with two classes each, the MoveGroup class
    // directly before the FixedResource class of the same type.
    std::list<UnicodeString> classes;
    EXPECT_EQ(KOVMSCSGroup::enumSupportedResourceClasses(classes), 1);
    EXPECT_EQ(KOVMSCSResource::enumSupportedResourceClasses(classes), 10);
    EXPECT_EQ(KOVMSCSNode::enumSupportedResourceClasses(classes), 1);
    EXPECT_EQ(KOVMSCSNetwork::enumSupportedResourceClasses(classes), 1);
    EXPECT_EQ(KOVMSCSNetInterface::enumSupportedResourceClasses(classes), 1);
    // Stops the test on a wrong size, because the positions read below would not exist in a
    // shorter list.
    ASSERT_EQ(classes.size(), 14u);
    EXPECT_EQ(classes.front(), u"MSCS.Group");
    EXPECT_EQ(*std::next(classes.begin()), u"MSCS.MoveGroup.Physical Disk");
    EXPECT_EQ(*std::next(classes.begin(), 2), u"MSCS.FixedResource.Physical Disk");
    EXPECT_EQ(classes.back(), u"MSCS.FixedResource.NetworkInterface");
}

TEST_F(FilterSelectionTest, GroupMembersAndNetworkMembersInClusterOrder)
{
    // The wrapper is built from a name, without an enumeration before it. Its members come in the
    // same order as in the unfiltered resource list above: D2, B, C, A.
    KOVMSCSGroup group(u"G2");
    EXPECT_EQ(group.enumGroupMemberNames(), (std::list<UnicodeString>{u"D2", u"B", u"C", u"A"}));
    EXPECT_EQ(group.getOwningNodeName(), u"N2");
    const KOVMSCSNetwork network(u"Net1");
    EXPECT_EQ(network.enumGroupMembers(), (std::list<std::u16string>{u"N1 - Net1", u"N2 - Net1"}));
}

}  // namespace
