// Objects that vanish and cluster calls that fail at each step of selecting
// and publishing: what is skipped, what fails, and that no handle stays open.
#include <cstdlib>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "KOVMSCSException.h"
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSObjectList.h"
#include "KOVMSCSObjectNotFoundException.h"
#include "KOVMSCSResource.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using icu::UnicodeString;

namespace {

// Runs the object wrappers against a cluster in which one step fails or one object is gone, and
// checks whether the result is a count or an exception. The rows of failureCases hold delayed
// actions: building the table only stores functions, and the simulation is touched when
// VanishingTest calls act on the installed fixture cluster. An action arms its fault, then
// publishes a wrapper or enumerates objects, and the outcome chooses the check. The tests after
// the table look closer at networks and interfaces that cannot be opened, at the reading of a
// resource's type, and at destructors whose close fails.
enum class Outcome { Count, ClusterFailure, NativeFailure };

struct FailureCase : KOVTestCase {
    // Returns how many objects were published or enumerated, or lets the exception out.
    std::function<int()> act;
    Outcome outcome;
    // Read for Outcome::Count only; the 0 in the rows of the other outcomes has no effect.
    int count;
};

template <class Wrapper>
int publish(Wrapper wrapper)
{
    KOVResourceList resources;
    return wrapper.toKOVResourceList(resources, KOVFilterCriteriaList());
}

// Publishes a wrapper made before the fault is armed.
template <class Wrapper>
std::function<int()> publishAfter(const char16_t* name, std::function<void()> fault)
{
    // Captures by value, since the lambda is stored in the table and runs long after this function
    // has returned. The name is a bare pointer and has to be a literal or something else that
    // lives as long.
    return [name, fault] {
        Wrapper wrapper{UnicodeString(name)};
        // Faults count calls from the moment they are armed, so the order decides which call is
        // hit. Making a resource reads its type through ClusterResourceControl; armed earlier,
        // number 1 would hit that read and not the properties.
        fault();
        KOVResourceList resources;
        return wrapper.toKOVResourceList(resources, KOVFilterCriteriaList());
    };
}

std::function<void()> fail(const std::string& function, unsigned nth, DWORD code)
{
    // Arms nothing yet. It returns a function with its own copies of the arguments, to be run at
    // the chosen point of the action.
    return [=] { ClusterSimulation::failCall(function, nth, code); };
}

std::function<void()> remove(ObjectKind kind, const std::string& name)
{
    // A failed ASSERT leaves only this lambda; the action that called it goes on.
    return [=] { ASSERT_TRUE(ClusterSimulation::deleteObject(kind, name)); };
}

// The enumeration function is a template argument, so it has to be a static member or a free
// function with this signature, and the stored lambda needs to carry the fault alone.
template <int (*Enumerate)(KOVMSCSObjectList&, const KOVFilterCriteriaList&)>
std::function<int()> enumerateAfter(std::function<void()> fault)
{
    return [fault] {
        fault();
        KOVMSCSObjectList objects;
        return Enumerate(objects, KOVFilterCriteriaList());
    };
}

// The call number selects the step: for a group, GetClusterGroupState number 1 is the owner read
// and number 2 the state read. A group, resource or node that vanished is skipped and counts 0,
// while a deleted network or interface is still published and counts 1. A denied call ends in an
// exception in every row that arms one. The count of 8 is what an enumeration returns after
// leaving out the one resource that went away.
const FailureCase failureCases[] = {
    // Publishing a group.
    {{"GroupDeleted"}, publishAfter<KOVMSCSGroup>(u"G1", remove(ObjectKind::Group, "G1")), Outcome::Count, 0},
    {{"GroupOwnerReadFindsItGone"},
     publishAfter<KOVMSCSGroup>(u"G1", fail("GetClusterGroupState", 1, ERROR_GROUP_NOT_AVAILABLE)), Outcome::Count, 0},
    {{"GroupOpenDenied"}, publishAfter<KOVMSCSGroup>(u"G1", fail("OpenClusterGroup", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"GroupStateDenied"}, publishAfter<KOVMSCSGroup>(u"G1", fail("GetClusterGroupState", 2, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"GroupPropertiesDenied"},
     publishAfter<KOVMSCSGroup>(u"G1", fail("ClusterGroupControl", 2, ERROR_ACCESS_DENIED)), Outcome::ClusterFailure, 0},
    {{"GroupPreferredOwnersDenied"},
     publishAfter<KOVMSCSGroup>(u"G1", fail("ClusterGroupOpenEnum", 1, ERROR_ACCESS_DENIED)), Outcome::ClusterFailure,
     0},
    {{"GroupWithoutPersistentState"},
     publishAfter<KOVMSCSGroup>(u"G1",
                                [] { ClusterSimulation::removeProperty(ObjectKind::Group, "G1", "PersistentState"); }),
     Outcome::NativeFailure, 0},
    // Publishing a resource.
    {{"ResourceDeleted"}, publishAfter<KOVMSCSResource>(u"S", remove(ObjectKind::Resource, "S")), Outcome::Count, 0},
    {{"ResourceGroupDeleted"}, publishAfter<KOVMSCSResource>(u"S", remove(ObjectKind::Group, "G1")), Outcome::Count, 0},
    {{"ResourceStateDenied"},
     publishAfter<KOVMSCSResource>(u"S", fail("GetClusterResourceState", 2, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"ResourcePropertiesDenied"},
     publishAfter<KOVMSCSResource>(u"S", fail("ClusterResourceControl", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"ResourceOwnersDenied"},
     publishAfter<KOVMSCSResource>(u"S", fail("ClusterResourceOpenEnum", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"ResourceWithoutPersistentState"},
     publishAfter<KOVMSCSResource>(
         u"S", [] { ClusterSimulation::removeProperty(ObjectKind::Resource, "S", "PersistentState"); }),
     Outcome::NativeFailure, 0},
    // Publishing a node.
    {{"NodeDeleted"}, publishAfter<KOVMSCSNode>(u"N2", remove(ObjectKind::Node, "N2")), Outcome::Count, 0},
    {{"NodeStateDenied"}, publishAfter<KOVMSCSNode>(u"N2", fail("GetClusterNodeState", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    // Networks and interfaces that cannot be opened are still published.
    {{"NetworkDeleted"}, publishAfter<KOVMSCSNetwork>(u"Net1", remove(ObjectKind::Network, "Net1")), Outcome::Count, 1},
    {{"NetworkStateDenied"},
     publishAfter<KOVMSCSNetwork>(u"Net1", fail("GetClusterNetworkState", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"NetInterfaceDeleted"},
     publishAfter<KOVMSCSNetInterface>(u"N1 - Net1", remove(ObjectKind::NetInterface, "N1 - Net1")), Outcome::Count,
     1},
    {{"NetInterfacePropertiesDenied"},
     publishAfter<KOVMSCSNetInterface>(u"N1 - Net1", fail("ClusterNetInterfaceControl", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    // Enumerations.
    {{"ResourceGoneBeforeItIsOpened"},
     enumerateAfter<KOVMSCSResource::enumMatchingMSCSResources>(fail("OpenClusterResource", 2, ERROR_RESOURCE_NOT_FOUND)),
     Outcome::Count, 8},
    {{"ResourceGoneBeforeItsTypeIsRead"},
     enumerateAfter<KOVMSCSResource::enumMatchingMSCSResources>(
         fail("ClusterResourceControl", 3, ERROR_RESOURCE_NOT_AVAILABLE)),
     Outcome::Count, 8},
    {{"ResourceOpenDeniedWhileEnumerating"},
     enumerateAfter<KOVMSCSResource::enumMatchingMSCSResources>(fail("OpenClusterResource", 2, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"ResourceTypeDeniedWhileEnumerating"},
     enumerateAfter<KOVMSCSResource::enumMatchingMSCSResources>(fail("ClusterResourceControl", 1, ERROR_ACCESS_DENIED)),
     Outcome::NativeFailure, 0},
    {{"ClusterEnumerationDenied"},
     enumerateAfter<KOVMSCSGroup::enumMatchingMSCSGroups>(fail("ClusterOpenEnum", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
    {{"InterfaceNodeReadDeniedWhileEnumerating"},
     enumerateAfter<KOVMSCSNetInterface::enumMatchingMSCSNetInterfaces>(
         fail("ClusterNetInterfaceControl", 1, ERROR_ACCESS_DENIED)),
     Outcome::ClusterFailure, 0},
};

class VanishingTest : public ClusterWrapperTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(VanishingTest, SkipsWhatVanishedAndPassesOtherFailuresOn)
{
    const FailureCase& row = GetParam();
    switch (row.outcome) {
        case Outcome::Count: EXPECT_EQ(row.act(), row.count); break;
        case Outcome::ClusterFailure: {
            // thrownBy compares the exact class, so a KOVMSCSObjectNotFoundException does not pass
            // as a KOVMSCSException here.
            const auto e = thrownBy<KOVMSCSException>([&] { row.act(); });
            // Every row with this outcome arms ERROR_ACCESS_DENIED. A row with another code would
            // need a field for it.
            EXPECT_EQ(e.getErrorCode(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
            break;
        }
        case Outcome::NativeFailure: {
            // The exact class matters again: a KOVMSCSException with its cluster error code would
            // fail this case.
            const auto e = thrownBy<KOVNativeException>([&] { row.act(); });
            EXPECT_EQ(e.getKOVMessageId(), u"KOVY0008E");
            EXPECT_EQ(e.getRC(), 4012);
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, VanishingTest, ::testing::ValuesIn(failureCases), KOVTestCaseName());

class UnopenedObjectTest : public ClusterWrapperTest {};

TEST_F(UnopenedObjectTest, ANetworkThatCannotBeOpenedIsPublishedWithStateZero)
{
    ClusterSimulation::failCall("OpenClusterNetwork", 1, ERROR_ACCESS_DENIED);
    KOVMSCSNetwork network(u"Net1");
    KOVResourceList resources;
    // An ASSERT and not an EXPECT, because front() on an empty list is undefined.
    ASSERT_EQ(network.toKOVResourceList(resources, KOVFilterCriteriaList()), 1);
    // The state is never read without a handle and stays zero, which is published as Offline; the
    // operational state below is what tells the failure from a network that is merely down.
    EXPECT_EQ(resources.front().getObservedState(), u"Offline");
    EXPECT_EQ(resources.front().getOperationalState(), std::list<UnicodeString>{u"SupportingEntityInError"});
    EXPECT_TRUE(resources.front().getProperties().empty());
    EXPECT_EQ(resources.front().getDescription(), u"");
}

TEST_F(UnopenedObjectTest, AnInterfaceThatCannotBeOpenedHasNoNode)
{
    ClusterSimulation::failCall("OpenClusterNetInterface", 1, ERROR_ACCESS_DENIED);
    KOVMSCSNetInterface netInterface(u"N1 - Net1");
    EXPECT_EQ(netInterface.getNodeName(), u"");
    // Armed again because the first fault was used up by getNodeName or the construction before
    // it, and publishing tries to open the interface once more.
    ClusterSimulation::failCall("OpenClusterNetInterface", 1, ERROR_ACCESS_DENIED);
    KOVResourceList resources;
    ASSERT_EQ(netInterface.toKOVResourceList(resources, KOVFilterCriteriaList()), 1);
    EXPECT_EQ(resources.front().getNodeName(), u"");
    EXPECT_EQ(resources.front().getObservedState(), u"Offline");
    EXPECT_TRUE(resources.front().getProperties().empty());
}

TEST_F(UnopenedObjectTest, ANetworkThatCannotBeOpenedHasNoMembersToList)
{
    ClusterSimulation::failCall("OpenClusterNetwork", 1, ERROR_ACCESS_DENIED);
    const KOVMSCSNetwork network(u"Net1");
    const auto e = thrownBy<KOVNativeException>([&] { network.enumGroupMembers(); });
    // The denied open leaves a null handle and raises nothing itself. The member list then refuses
    // that handle as an argument, so the error is a plain native one without a cluster code.
    EXPECT_EQ(e.getTrace(), u"NULL == hObject");
    EXPECT_EQ(e.getKOVMessageId(), u"KOVY0008E");
}

TEST_F(UnopenedObjectTest, ANetworkThatVanishedIsNotFoundWhenItsMembersAreListed)
{
    // Made outside the checked call, so a wrapper for a missing network can be constructed and the
    // error appears only when the members are listed.
    const KOVMSCSNetwork network(u"Gone");
    const auto e = thrownBy<KOVMSCSObjectNotFoundException>([&] { network.enumGroupMembers(); });
    EXPECT_EQ(e.getErrorCode(), static_cast<DWORD>(ERROR_CLUSTER_NETWORK_NOT_FOUND));
    EXPECT_EQ(e.getFailedMSCSFunction(), u"OpenClusterNetwork()");
}

TEST_F(UnopenedObjectTest, AResourceThatDoesNotExistCannotBeMade)
{
    // Unlike a network, a resource is looked up while it is constructed. The exact exception class
    // is the whole check, so the returned copy is dropped.
    thrownBy<KOVMSCSObjectNotFoundException>([] { KOVMSCSResource resource(u"Gone"); });
}

// ---------------------------------------------------------------------------
// The resource type read
// ---------------------------------------------------------------------------

std::vector<uint8_t> utf16Bytes(const std::string& text, bool withNul)
{
    std::vector<uint8_t> bytes;
    for (char c : text) {
        // Low byte first with a zero high byte, which is right for ASCII only. Gen becomes 6
        // bytes, or 8 with the NUL.
        bytes.insert(bytes.end(), {static_cast<uint8_t>(c), 0});
    }
    if (withNul) {
        bytes.insert(bytes.end(), {0, 0});
    }
    return bytes;
}

class ResourceTypeTest : public ClusterWrapperTest {};

TEST_F(ResourceTypeTest, TheTypeEndsWhereTheReturnedBytesEnd)
{
    struct Row {
        std::vector<uint8_t> bytes;
        const char16_t* type;
    };
    // Three whole units and a single byte, 7 in all. The half unit at the end must not become a
    // character.
    std::vector<uint8_t> odd = utf16Bytes("Gen", false);
    odd.push_back('x');
    const Row rows[] = {
        {utf16Bytes("Gen", false), u"Gen"},
        {odd, u"Gen"},
        {utf16Bytes("Disk", true), u"Disk"},
        {utf16Bytes("", false), u""},
        {utf16Bytes("A type name longer than the first buffer", false), u"A type name longer than the first buffer"},
    };
    for (const Row& row : rows) {
        ClusterSimulation::replaceControlOutput("ClusterResourceControl", row.bytes, "S");
        // Without a NUL in the data, only the returned byte count can end the name. An empty type
        // leaves the bare prefix.
        EXPECT_EQ(KOVMSCSResource(u"S").getRelationKey().getResourceClass(), UnicodeString(u"MSCS.MoveGroup.") + row.type);
        ClusterSimulation::clearFaults();
    }
}

TEST_F(ResourceTypeTest, ALongTypeNameIsReadWithASecondCall)
{
    // Type and resource are added to a copy of the fixture's description, which must be complete
    // before it is installed.
    clustersim::ClusterDescription cluster = fixtureCluster();
    const std::string longType(40, 't');
    cluster.addResourceType(longType);
    cluster.addResource("Long", "G2", longType);
    install(cluster);
    ClusterSimulation::clearCallLog();
    const KOVMSCSResource resource(u"Long");
    EXPECT_EQ(resource.getRelationKey().getResourceClass(), UnicodeString(u"MSCS.MoveGroup.") + text(longType));
    // Counted after both the construction and getRelationKey, so the two calls are the short read
    // and the repeated one, and building the key adds no further read.
    EXPECT_EQ(ClusterSimulation::callCount("ClusterResourceControl"), 2u);
}

// ---------------------------------------------------------------------------
// Closing a cached handle
// ---------------------------------------------------------------------------

// The failed close leaves the handle open in the stand-in, so this runs in a
// process of its own.
TEST_F(ResourceTypeTest, ADestructorWhoseCloseFailsDoesNotThrow)
{
    // The child process exits with 0 only if no exception came out of the block and
    // CloseClusterNode was called exactly once. An exception leaving a destructor would end it
    // through std::terminate instead, since destructors are noexcept by default. _Exit skips the
    // cleanup at process end, where the handles left open could still matter.
    EXPECT_EXIT(
        {
            bool quiet = true;
            try {
                KOVMSCSGroup group(u"G1");
                KOVMSCSResource resource(u"S");
                KOVMSCSNode node(u"N1");
                KOVResourceList resources;
                // Publishing comes before the faults so that the wrappers hold open handles for
                // their destructors to close.
                group.toKOVResourceList(resources, KOVFilterCriteriaList());
                resource.toKOVResourceList(resources, KOVFilterCriteriaList());
                node.toKOVResourceList(resources, KOVFilterCriteriaList());
                // Armed as the last step of the try block, so the next close of each kind is the
                // one made when node, resource and group are destroyed, in that order, at its end.
                for (const char* function : {"CloseClusterGroup", "CloseClusterResource", "CloseClusterNode"}) {
                    ClusterSimulation::failCall(function, 1, ERROR_INVALID_HANDLE);
                }
            } catch (...) {
                quiet = false;
            }
            std::_Exit(quiet && ClusterSimulation::callCount("CloseClusterNode") == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
