// The five kinds of relationship on the fixture cluster: the relations each
// makes, both ends' enumerations, the filter enumerations under relation
// filters, the relation lists of the wrappers, and ends that vanish.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "KOVCommonConstants.h"
#include "KOVMSCSDependsOn.h"
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSHasMemberGroup.h"
#include "KOVMSCSHasMemberNetwork.h"
#include "KOVMSCSHasPossibleOwnerRes.h"
#include "KOVMSCSOwnsNetInterface.h"
#include "KOVMSCSRelationshipList.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using icu::UnicodeString;
namespace cc = KOVCommonConstants;

namespace {

std::string utf8(const UnicodeString& text)
{
    std::string result;
    return text.toUTF8String(result);
}

std::string endOf(const KOVResourceKey& key)
{
    return utf8(key.getResourceName() + u"@" + key.getNodeName() + u"/" + key.getResourceClass());
}

// Each relation as "name source -> target", in list order.
std::vector<std::string> described(const KOVRelationList& relations)
{
    std::vector<std::string> result;
    for (const KOVRelation& relation : relations) {
        result.push_back(utf8(relation.getRelationName()) + " " + endOf(relation.getSourceKey()) + " -> " +
                         endOf(relation.getTargetKey()));
    }
    return result;
}

std::vector<std::string> relationsOf(KOVMSCSRelationshipList& relationships,
                                     const KOVFilterCriteriaList& filter = KOVFilterCriteriaList())
{
    KOVRelationList relations;
    const int count = relationships.toKOVRelationList(relations, filter);
    EXPECT_EQ(count, static_cast<int>(relations.size()));
    return described(relations);
}

const char* const GS = "/MSCS.MoveGroup.Generic Service";
const char* const DISK = "/MSCS.MoveGroup.Physical Disk";

std::string rel(const std::string& name, const std::string& source, const std::string& target)
{
    return name + " " + source + " -> " + target;
}

using Enumeration = std::function<int(KOVMSCSRelationshipList&)>;

struct EndCase : KOVTestCase {
    Enumeration enumerate;
    std::vector<std::string> relations;
};

template <class Wrapper>
Wrapper made(const char16_t* name)
{
    return Wrapper{UnicodeString(name)};
}

const EndCase endCases[] = {
    {{"DependsOnFromTheDependent"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSDependsOn::enumMSCSDependsOnFrom(l, made<KOVMSCSResource>(u"A")); },
     {rel("DependsOn", std::string("A@") + GS, std::string("B@") + DISK),
      rel("DependsOn", std::string("A@") + GS, std::string("C@") + DISK)}},
    {{"DependsOnToWhatIsDependedOn"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSDependsOn::enumMSCSDependsOnTo(l, made<KOVMSCSResource>(u"D2")); },
     {rel("DependsOn", std::string("B@") + DISK, std::string("D2@") + DISK),
      rel("DependsOn", std::string("C@") + DISK, std::string("D2@") + DISK)}},
    {{"DependsOnFromAResourceWithoutDependencies"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSDependsOn::enumMSCSDependsOnFrom(l, made<KOVMSCSResource>(u"D")); },
     {}},
    {{"HasMemberGroupFromTheGroup"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupFrom(l, made<KOVMSCSGroup>(u"G1")); },
     {rel("HasMember", "G1@/MSCS.Group", "J@/MSCS.MoveGroup.Network Name"),
      rel("HasMember", "G1@/MSCS.Group", "I@/MSCS.MoveGroup.IP Address"),
      rel("HasMember", "G1@/MSCS.Group", std::string("S@") + GS)}},
    {{"HasMemberGroupToTheMember"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupTo(l, made<KOVMSCSResource>(u"S")); },
     {rel("HasMember", "G1@/MSCS.Group", std::string("S@") + GS)}},
    {{"HasMemberNetworkFromTheNetwork"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSHasMemberNetwork::enumMSCSHasMemberNetworkFrom(l, made<KOVMSCSNetwork>(u"Net1")); },
     {rel("HasMember", "Net1@/MSCS.Network", "N1 - Net1@N1/MSCS.FixedResource.NetworkInterface"),
      rel("HasMember", "Net1@/MSCS.Network", "N2 - Net1@N2/MSCS.FixedResource.NetworkInterface")}},
    {{"HasMemberNetworkToTheInterface"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSHasMemberNetwork::enumMSCSHasMemberNetworkTo(l, made<KOVMSCSNetInterface>(u"N2 - Net1")); },
     {rel("HasMember", "Net1@/MSCS.Network", "N2 - Net1@N2/MSCS.FixedResource.NetworkInterface")}},
    {{"OwnsNetInterfaceFromTheNode"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceFrom(l, made<KOVMSCSNode>(u"N1")); },
     {rel("HostedBy", "N1 - Net1@N1/MSCS.FixedResource.NetworkInterface", "N1@N1/MSCS.Node")}},
    {{"OwnsNetInterfaceToTheInterface"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceTo(l, made<KOVMSCSNetInterface>(u"N2 - Net1")); },
     {rel("HostedBy", "N2 - Net1@N2/MSCS.FixedResource.NetworkInterface", "N2@N2/MSCS.Node")}},
    {{"PossibleOwnerFromTheResourceMakesThreeRelationsPerNode"},
     [](KOVMSCSRelationshipList& l) { return KOVMSCSHasPossibleOwnerRes::enumMSCSHasPossibleOwnerResFrom(l, made<KOVMSCSResource>(u"Q")); },
     {rel("HasMember", "Q@/MSCS.MoveGroup.Local Quorum", "Q@N1/MSCS.FixedResource.Local Quorum"),
      rel("HostedBy", "Q@/MSCS.MoveGroup.Local Quorum", "N1@N1/MSCS.Node"),
      rel("HostedBy", "Q@N1/MSCS.FixedResource.Local Quorum", "N1@N1/MSCS.Node"),
      rel("HasMember", "Q@/MSCS.MoveGroup.Local Quorum", "Q@N2/MSCS.FixedResource.Local Quorum"),
      rel("HostedBy", "Q@/MSCS.MoveGroup.Local Quorum", "N2@N2/MSCS.Node"),
      rel("HostedBy", "Q@N2/MSCS.FixedResource.Local Quorum", "N2@N2/MSCS.Node")}},
};

class RelationshipEndTest : public ClusterWrapperTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(RelationshipEndTest, MakesTheRelationsOfEachPair)
{
    KOVMSCSRelationshipList relationships;
    const int added = GetParam().enumerate(relationships);
    EXPECT_EQ(added, static_cast<int>(relationships.size()));
    EXPECT_EQ(relationsOf(relationships), GetParam().relations);
}

INSTANTIATE_TEST_SUITE_P(Ends, RelationshipEndTest, ::testing::ValuesIn(endCases), KOVTestCaseName());

class RelationshipTest : public ClusterWrapperTest {};

TEST_F(RelationshipTest, TheNodeEndFindsEveryResourceItMayOwn)
{
    KOVMSCSRelationshipList relationships;
    EXPECT_EQ(KOVMSCSHasPossibleOwnerRes::enumMSCSHasPossibleOwnerResTo(relationships, made<KOVMSCSNode>(u"N2")), 9);
    const std::vector<std::string> relations = relationsOf(relationships);
    ASSERT_EQ(relations.size(), 27u);
    EXPECT_EQ(relations[0], rel("HasMember", "D@/MSCS.MoveGroup.Physical Disk", "D@N2/MSCS.FixedResource.Physical Disk"));
}

TEST_F(RelationshipTest, WrappersListTheirOwnRelations)
{
    KOVRelationList relations;
    EXPECT_EQ(made<KOVMSCSGroup>(u"G0").toKOVRelationList(relations, KOVFilterCriteriaList()), 2);
    EXPECT_EQ(made<KOVMSCSResource>(u"S").toKOVRelationList(relations, KOVFilterCriteriaList()), 1);
    EXPECT_EQ(made<KOVMSCSNetInterface>(u"N1 - Net1").toKOVRelationList(relations, KOVFilterCriteriaList()), 1);
    EXPECT_EQ(made<KOVMSCSNode>(u"N1").toKOVRelationList(relations, KOVFilterCriteriaList()), 0);
    EXPECT_EQ(made<KOVMSCSNetwork>(u"Net1").toKOVRelationList(relations, KOVFilterCriteriaList()), 0);
    EXPECT_EQ(described(relations),
              (std::vector<std::string>{rel("HasMember", "G0@/MSCS.Group", std::string("D@") + DISK),
                                        rel("HasMember", "G0@/MSCS.Group", "Q@/MSCS.MoveGroup.Local Quorum"),
                                        rel("DependsOn", std::string("S@") + GS, "I@/MSCS.MoveGroup.IP Address"),
                                        rel("HasMember", "Net1@/MSCS.Network",
                                            "N1 - Net1@N1/MSCS.FixedResource.NetworkInterface")}));
}

TEST_F(RelationshipTest, ListCopiesHoldClonesOfEveryMember)
{
    KOVMSCSRelationshipList relationships;
    KOVMSCSDependsOn::enumMSCSDependsOnFrom(relationships, made<KOVMSCSResource>(u"A"));
    KOVMSCSRelationshipList copy(relationships);
    KOVMSCSRelationshipList assigned;
    KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceTo(assigned, made<KOVMSCSNetInterface>(u"N1 - Net1"));
    assigned = relationships;
    EXPECT_EQ(relationsOf(copy), relationsOf(relationships));
    EXPECT_EQ(relationsOf(assigned), relationsOf(relationships));
}

// ---- Filter enumerations ----

using Matching = int (*)(KOVMSCSRelationshipList&, const KOVFilterCriteriaList&);

const Matching allKinds[] = {&KOVMSCSHasPossibleOwnerRes::enumMatchingMSCSHasPossibleOwnerRes,
                             &KOVMSCSDependsOn::enumMatchingMSCSDependsOn,
                             &KOVMSCSHasMemberGroup::enumMatchingMSCSHasMemberGroup,
                             &KOVMSCSHasMemberNetwork::enumMatchingMSCSHasMemberNetwork,
                             &KOVMSCSOwnsNetInterface::enumMatchingMSCSOwnsNetInterface};
// The dependencies' entry, told by its place: on Windows, the addresses of a
// DLL's function taken in two places need not be equal.
const Matching* const dependsOnKind = &allKinds[1];

KOVFilterCriteria relationType(std::list<UnicodeString> types) { return criterion(cc::FILTER_RELATION_TYPE, types); }

KOVFilterCriteria direction(const UnicodeString& value) { return criterion(cc::FILTER_RELATION_DIRECTION, {value}); }

std::vector<std::string> matching(Matching enumerate, const KOVFilterCriteriaList& filter)
{
    KOVMSCSRelationshipList relationships;
    const int added = enumerate(relationships, filter);
    EXPECT_EQ(added, static_cast<int>(relationships.size()));
    return relationsOf(relationships, filter);
}

std::size_t occurrences(const std::vector<std::string>& relations, const std::string& relation)
{
    return static_cast<std::size_t>(std::count(relations.begin(), relations.end(), relation));
}

TEST_F(RelationshipTest, WithoutADirectionEachRelationIsFoundFromBothEnds)
{
    const std::vector<std::string> dependencies = matching(&KOVMSCSDependsOn::enumMatchingMSCSDependsOn, {});
    EXPECT_EQ(dependencies.size(), 2 * 7u);
    EXPECT_EQ(occurrences(dependencies, rel("DependsOn", std::string("A@") + GS, std::string("B@") + DISK)), 2u);

    const std::vector<std::string> hosting = matching(&KOVMSCSOwnsNetInterface::enumMatchingMSCSOwnsNetInterface, {});
    EXPECT_EQ(hosting.size(), 4u);
    const std::vector<std::string> owners = matching(&KOVMSCSHasPossibleOwnerRes::enumMatchingMSCSHasPossibleOwnerRes, {});
    EXPECT_EQ(owners.size(), 2 * 9 * 2 * 3u);
}

TEST_F(RelationshipTest, ADirectionTakesOneEnd)
{
    const KOVFilterCriteriaList forward = criteria({relationType({}), direction(cc::FILTER_VALUE_DIRECTION_FORWARD)});
    const std::vector<std::string> members = matching(&KOVMSCSHasMemberGroup::enumMatchingMSCSHasMemberGroup, forward);
    EXPECT_EQ(members.size(), 9u);
    EXPECT_EQ(occurrences(members, rel("HasMember", "G1@/MSCS.Group", std::string("S@") + GS)), 1u);

    const KOVFilterCriteriaList backward =
        criteria({relationType({cc::RELATION_TYPE_HOSTING_NODE}), direction(cc::FILTER_VALUE_DIRECTION_BACKWARD)});
    // The node end alone: only hosting relations of the resources' views.
    const std::vector<std::string> owners =
        matching(&KOVMSCSHasPossibleOwnerRes::enumMatchingMSCSHasPossibleOwnerRes, backward);
    EXPECT_EQ(owners.size(), 9 * 2 * 2u);
    EXPECT_EQ(occurrences(owners, rel("HasMember", "Q@/MSCS.MoveGroup.Local Quorum",
                                      "Q@N1/MSCS.FixedResource.Local Quorum")),
              0u);
}

TEST_F(RelationshipTest, ANameCriterionSelectsTheEndItAppliesTo)
{
    const KOVFilterCriteriaList filter =
        criteria({relationType({cc::RELATION_TYPE_RESOURCE_TO_RESOURCE}), direction(cc::FILTER_VALUE_DIRECTION_BACKWARD),
                  criterion(cc::FILTER_RESOURCE_NAME, {u"D2"})});
    EXPECT_EQ(matching(&KOVMSCSDependsOn::enumMatchingMSCSDependsOn, filter),
              (std::vector<std::string>{rel("DependsOn", std::string("B@") + DISK, std::string("D2@") + DISK),
                                        rel("DependsOn", std::string("C@") + DISK, std::string("D2@") + DISK)}));
}

struct IneligibleCase : KOVTestCase {
    KOVFilterCriteriaList filter;
    bool dependenciesToo;
};

const IneligibleCase ineligibleCases[] = {
    {{"OnlyDependenciesAsked"}, criteria({relationType({cc::RELATION_TYPE_RESOURCE_TO_RESOURCE})}), false},
    {{"UnknownCriterion"}, criteria({relationType({}), criterion(u"filterNoSuchCriterion", {u"x"})}), true},
    {{"NoRelationCriterion"}, criteria({criterion(cc::FILTER_RESOURCE_NAME, {u"A"})}), true},
};

class IneligibleFilterTest : public ClusterWrapperTest, public ::testing::WithParamInterface<IneligibleCase> {};

TEST_P(IneligibleFilterTest, SelectsNothingWithoutTouchingTheCluster)
{
    for (const Matching& enumerate : allKinds) {
        if (&enumerate == dependsOnKind && !GetParam().dependenciesToo) {
            continue;
        }
        KOVMSCSRelationshipList relationships;
        EXPECT_EQ(enumerate(relationships, GetParam().filter), 0);
        EXPECT_EQ(relationships.size(), 0u);
    }
    EXPECT_EQ(enumerationsOpened(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Filters, IneligibleFilterTest, ::testing::ValuesIn(ineligibleCases), KOVTestCaseName());

// ---- Ends that vanish or fail ----

TEST_F(RelationshipTest, AnEndThatDoesNotOpenGivesNoRelationToAnEmptyName)
{
    const KOVMSCSResource member = made<KOVMSCSResource>(u"S");
    const KOVMSCSNetInterface netInterface = made<KOVMSCSNetInterface>(u"N1 - Net1");
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Resource, "S"));
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::NetInterface, "N1 - Net1"));
    KOVMSCSRelationshipList relationships;
    EXPECT_EQ(KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupTo(relationships, member), 0);
    EXPECT_EQ(KOVMSCSHasMemberNetwork::enumMSCSHasMemberNetworkTo(relationships, netInterface), 0);
    EXPECT_EQ(KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceTo(relationships, KOVMSCSNetInterface()), 0);
    EXPECT_EQ(relationships.size(), 0u);
}

TEST_F(RelationshipTest, MembersThatVanishWhileListedAreLeftOut)
{
    // J is listed as a member of G1 and then cannot be opened any more.
    ClusterSimulation::failCall("OpenClusterResource", 1, ERROR_RESOURCE_NOT_FOUND, "J");
    KOVMSCSRelationshipList relationships;
    EXPECT_EQ(KOVMSCSHasMemberGroup::enumMSCSHasMemberGroupFrom(relationships, made<KOVMSCSGroup>(u"G1")), 2);
    ClusterSimulation::failCall("OpenClusterNetInterface", 1, ERROR_CLUSTER_NETINTERFACE_NOT_FOUND, "N2 - Net1");
    EXPECT_EQ(KOVMSCSHasMemberNetwork::enumMSCSHasMemberNetworkFrom(relationships, made<KOVMSCSNetwork>(u"Net1")), 1);
    EXPECT_EQ(relationships.size(), 3u);
}

TEST_F(RelationshipTest, AGivenEndThatVanishedIsNotFound)
{
    const KOVMSCSResource dependent = made<KOVMSCSResource>(u"A");
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Resource, "A"));
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Node, "N2"));
    KOVMSCSRelationshipList relationships;
    thrownBy<KOVMSCSObjectNotFoundException>([&] { KOVMSCSDependsOn::enumMSCSDependsOnFrom(relationships, dependent); });
    thrownBy<KOVMSCSObjectNotFoundException>(
        [&] { KOVMSCSOwnsNetInterface::enumMSCSOwnsNetInterfaceFrom(relationships, made<KOVMSCSNode>(u"N2")); });
    EXPECT_EQ(relationships.size(), 0u);
}

TEST_F(RelationshipTest, AFailedDependencyListClosesItsHandleAndPassesOn)
{
    ClusterSimulation::failCall("ClusterResourceOpenEnum", 1, ERROR_NOT_ENOUGH_MEMORY);
    KOVMSCSRelationshipList relationships;
    const KOVMSCSException e = thrownBy<KOVMSCSException>(
        [&] { KOVMSCSDependsOn::enumMSCSDependsOnFrom(relationships, made<KOVMSCSResource>(u"A")); });
    expectClusterFailure(e, ERROR_NOT_ENOUGH_MEMORY, "ClusterResourceOpenEnum()");
}

TEST_F(RelationshipTest, AFilterEnumerationSkipsWhatVanishedAfterSelection)
{
    // The group G2 is selected, then gone when its members are listed.
    ClusterSimulation::failCall("OpenClusterGroup", 1, ERROR_GROUP_NOT_FOUND, "G2");
    const KOVFilterCriteriaList forward =
        criteria({relationType({cc::RELATION_TYPE_GROUP_MEMBERSHIP}), direction(cc::FILTER_VALUE_DIRECTION_FORWARD)});
    EXPECT_EQ(matching(&KOVMSCSHasMemberGroup::enumMatchingMSCSHasMemberGroup, forward).size(), 5u);
}

}  // namespace
