// Creating groups and resources on the fixture cluster as the plug-in does:
// what the cluster holds afterwards (read back through the cluster API), and
// what stays when a step fails.
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "KOVMSCS.h"
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSResource.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSScopedHandle.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"
#include "KOVWCHAR.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using icu::UnicodeString;

namespace {

using Names = std::list<UnicodeString>;

// Creates and changes groups and resources through the wrapper classes, then opens the same
// objects again by name, so that an expectation rests on what the cluster holds and not on what a
// wrapper object remembers. The readers for owners and properties share readBack, which opens an
// object, passes its handle to a callback and closes it. Failure cases arm one fault in the
// simulation, catch the exception and then check what is left in the cluster. Each access takes
// the cluster handle from the plug-in singleton when it runs, so the plug-in must exist by then.
HCLUSTER cluster() { return KOVMSCSPlugin::getMSCSPlugin()->getHCluster(); }

// Handle is deduced from the close function, so a caller names only Kind: CloseClusterGroup makes
// it HGROUP. The scoped handle closes after read has returned, so read must answer a value of its
// own and never the handle.
template <class Kind, class Handle, class Read>
auto readBack(const char16_t* name, BOOL (WINAPI* close)(Handle), Read read)
{
    // A name that cannot be opened shows up here, in the wrapper's open, before the callback runs.
    const KOVMSCSScopedHandle<Handle> opened(KOVMSCS<Kind>::open(cluster(), toWCHAR(name)), close);
    return read(opened.get());
}

// The order of the answer counts: the tests compare it as a list, so N2 before N1 differs from N1
// before N2.
Names preferredOwners(const char16_t* group)
{
    return readBack<KOVMSCSGroup>(group, CloseClusterGroup, [](HGROUP h) {
        return KOVMSCS<KOVMSCSGroup>::getMSCSClusterEnumList(h, CLUSTER_GROUP_ENUM_NODES);
    });
}

Names possibleOwners(const char16_t* resource)
{
    return readBack<KOVMSCSResource>(resource, CloseClusterResource, [](HRESOURCE h) {
        return KOVMSCS<KOVMSCSResource>::getMSCSClusterEnumList(h, CLUSTER_RESOURCE_ENUM_NODES);
    });
}

KOVMSCSPropertyMap groupCommon(const char16_t* group)
{
    return readBack<KOVMSCSGroup>(group, CloseClusterGroup, [](HGROUP h) {
        KOVMSCSPropertyMap map;
        KOVMSCS<KOVMSCSGroup>::getMSCSCommonProperties(h, map);
        return map;
    });
}

// With privateList true the map holds the parameters of the resource's type, such as CommandLine;
// with false it holds the common ones, such as RestartAction.
KOVMSCSPropertyMap resourceProperties(const char16_t* resource, bool privateList)
{
    return readBack<KOVMSCSResource>(resource, CloseClusterResource, [=](HRESOURCE h) {
        KOVMSCSPropertyMap map;
        KOVMSCS<KOVMSCSResource>::getMSCSProperties(h, privateList, map);
        return map;
    });
}

// Tells presence by opening the object directly, without the wrappers, so an absent name gives
// false and no exception. Any kind other than Group is looked up as a resource. The handle is
// closed within the return expression, so a close that fails also answers false.
bool exists(ObjectKind kind, const char16_t* name)
{
    const HCLUSTER h = cluster();
    if (kind == ObjectKind::Group) {
        const HGROUP group = OpenClusterGroup(h, toWCHAR(name));
        return group != nullptr && CloseClusterGroup(group);
    }
    const HRESOURCE resource = OpenClusterResource(h, toWCHAR(name));
    return resource != nullptr && CloseClusterResource(resource);
}

// Adds one property per entry in the order written, repeated names included; the service parameter
// case depends on this, as it passes CommandLine twice.
KOVPropertyList properties(std::initializer_list<std::pair<const char16_t*, const char16_t*>> entries)
{
    KOVPropertyList list;
    for (const auto& entry : entries) {
        list.add(KOVProperty(entry.first, entry.second));
    }
    return list;
}

class CreationTest : public ClusterWrapperTest {};

TEST_F(CreationTest, AGroupGetsItsPreferredNodesAndFailoverSettings)
{
    KOVMSCSGroup group = KOVMSCSGroup::createGroup(u"New");
    // The second name is in lower case on purpose: it must find node N1, and the list read back
    // shows the cluster's own spelling in the order asked for.
    group.setPreferredNodes({u"N2", u"n1"});
    group.setCommonProperties();
    EXPECT_EQ(preferredOwners(u"New"), (Names{u"N2", u"N1"}));
    const KOVMSCSPropertyMap common = groupCommon(u"New");
    EXPECT_EQ(common.at(u"FailoverThreshold"), u"0");
    EXPECT_EQ(common.at(u"FailoverPeriod"), u"1193");
    EXPECT_EQ(common.at(u"AutoFailbackType"), u"0");
    // An empty list is a valid request and clears the preferred nodes instead of leaving the
    // former ones.
    group.setPreferredNodes({});
    EXPECT_EQ(preferredOwners(u"New"), Names{});
}

TEST_F(CreationTest, AResourceGetsItsOwnersRestartSettingsAndServiceParameters)
{
    KOVMSCSGroup::createGroup(u"New");
    KOVMSCSResource resource = KOVMSCSResource::createResource(u"Svc", u"Generic Service", u"New");
    resource.setPossibleNodes({u"n1"});
    EXPECT_EQ(possibleOwners(u"Svc"), Names{u"N1"});
    // A new resource starts with both nodes as owners, so narrowing it to N1 takes a removal and
    // no addition.
    EXPECT_EQ(ClusterSimulation::callCount("AddClusterResourceNode"), 0u);
    resource.setCommonProperties();
    // The last entry named CommandLine wins: "first" is followed by "run.exe -x", and the latter
    // is what the cluster holds. The value under the lower-case name must not show up.
    resource.setPrivateProperties(properties({{u"CommandLine", u"first"},
                                              {u"commandline", u"ignored"},
                                              {u"CurrentDirectory", u"C:\\"},
                                              {u"CommandLine", u"run.exe -x"},
                                              {u"InteractWithDesktop", u"-1"}}));
    const KOVMSCSPropertyMap common = resourceProperties(u"Svc", false);
    EXPECT_EQ(common.at(u"RestartAction"), u"0");
    EXPECT_EQ(common.at(u"RestartThreshold"), u"0");
    // The reader shows 32-bit values signed.
    EXPECT_EQ(common.at(u"RestartPeriod"), u"-1");
    // As a signed number -1 stands for a DWORD with all 32 bits set, 0xFFFFFFFF.
    EXPECT_EQ(common.at(u"RetryPeriodOnFailure"), u"-1");
    const KOVMSCSPropertyMap own = resourceProperties(u"Svc", true);
    EXPECT_EQ(own.at(u"CommandLine"), u"run.exe -x");
    EXPECT_EQ(own.at(u"CurrentDirectory"), u"C:\\");
    EXPECT_EQ(own.at(u"InteractWithDesktop"), u"-1");
}

TEST_F(CreationTest, MissingServiceParametersAreSentEmpty)
{
    KOVMSCSResource resource = KOVMSCSResource::createResource(u"Svc", u"Generic Service", u"G2");
    resource.setPrivateProperties(KOVPropertyList());
    const KOVMSCSPropertyMap own = resourceProperties(u"Svc", true);
    // Parameters that the caller left out are still written, the texts as empty and the switch as
    // 0, so the resource has a value for each of the three.
    EXPECT_EQ(own.at(u"CommandLine"), u"");
    EXPECT_EQ(own.at(u"CurrentDirectory"), u"");
    EXPECT_EQ(own.at(u"InteractWithDesktop"), u"0");
}

TEST_F(CreationTest, PossibleOwnersBecomeExactlyTheWantedNodes)
{
    KOVMSCSResource resource = KOVMSCSResource::createResource(u"Svc", u"Generic Service", u"G2");
    ASSERT_EQ(possibleOwners(u"Svc"), (Names{u"N1", u"N2"}));
    resource.setPossibleNodes({u"N2"});
    EXPECT_EQ(possibleOwners(u"Svc"), Names{u"N2"});
    resource.setPossibleNodes({u"N1"});
    EXPECT_EQ(possibleOwners(u"Svc"), Names{u"N1"});
    // The counts add up over both steps: from N1, N2 to N2 is one removal; from N2 to N1 is one
    // addition and one removal. A node that is already as wanted causes no call.
    EXPECT_EQ(ClusterSimulation::callCount("AddClusterResourceNode"), 1u);
    EXPECT_EQ(ClusterSimulation::callCount("RemoveClusterResourceNode"), 2u);
}

// ---- Failures: the cluster's refusal, and what the earlier steps made stays ----

struct StepFailure : KOVTestCase {
    // Names the call to fail and, with "()" appended, the function that the exception must report.
    const char* function;
    // Injected as the call's error and expected unchanged in the exception.
    DWORD code;
    // Whether "Svc" is in the cluster after the failure; it is once CreateClusterResource has
    // succeeded.
    bool resourceMade;
};

// The rows follow the order of the creation steps, so the first three fail before a resource
// exists and the last two after.
const StepFailure stepFailures[] = {
    {{"PreferredNodes"}, "SetClusterGroupNodeList", ERROR_INVALID_PARAMETER, false},
    {{"GroupSettings"}, "ClusterGroupControl", ERROR_INVALID_PARAMETER, false},
    {{"Resource"}, "CreateClusterResource", ERROR_ACCESS_DENIED, false},
    {{"RemovingAnOwner"}, "RemoveClusterResourceNode", ERROR_INVALID_STATE, true},
    {{"ResourceSettings"}, "ClusterResourceControl", ERROR_INVALID_DATA, true},
};

class StepFailureTest : public ClusterWrapperTest, public ::testing::WithParamInterface<StepFailure> {};

// The plug-in's order of creation, with the fault armed from the start.
void createAsThePluginDoes()
{
    KOVMSCSGroup group = KOVMSCSGroup::createGroup(u"New");
    group.setPreferredNodes({u"N1"});
    group.setCommonProperties();
    // The group has to exist by now, since a resource is created inside it.
    KOVMSCSResource resource = KOVMSCSResource::createResource(u"Svc", u"Generic Service", u"New");
    // Every node may own a new resource: N1 is removed.
    resource.setPossibleNodes({u"N2"});
    resource.setCommonProperties();
    resource.setPrivateProperties(KOVPropertyList());
}

TEST_P(StepFailureTest, FailsWithTheFunctionAndKeepsWhatWasMade)
{
    const StepFailure& row = GetParam();
    // The reads of the resource's type come before the writes.
    const unsigned nth = std::string(row.function) == "ClusterResourceControl" ? 2 : 1;
    // The fault is armed before the first step, so nth counts the calls of the whole sequence.
    ClusterSimulation::failCall(row.function, nth, row.code);
    const KOVMSCSException e = thrownBy<KOVMSCSException>(createAsThePluginDoes);
    expectClusterFailure(e, row.code, std::string(row.function) + "()");
    // Nothing is rolled back: a refused ClusterResourceControl leaves both the group and the
    // resource, a refused CreateClusterResource leaves the group alone.
    EXPECT_TRUE(exists(ObjectKind::Group, u"New"));
    EXPECT_EQ(exists(ObjectKind::Resource, u"Svc"), row.resourceMade);
}

INSTANTIATE_TEST_SUITE_P(Steps, StepFailureTest, ::testing::ValuesIn(stepFailures), KOVTestCaseName());

TEST_F(CreationTest, ARefusedNewOwnerIsAFailure)
{
    KOVMSCSResource resource(UnicodeString(u"A"));
    resource.setPossibleNodes({u"N2"});
    ClusterSimulation::failCall("AddClusterResourceNode", 1, ERROR_INVALID_STATE);
    // Moving from N2 to N1 adds the new owner before it removes the old one. In the other order a
    // refused addition would leave the resource with no owner.
    const KOVMSCSException e = thrownBy<KOVMSCSException>([&] { resource.setPossibleNodes({u"N1"}); });
    expectClusterFailure(e, ERROR_INVALID_STATE, "AddClusterResourceNode()");
    // Nothing is removed after the refusal.
    EXPECT_EQ(possibleOwners(u"A"), Names{u"N2"});
}

TEST_F(CreationTest, AGroupNameInUseIsRefused)
{
    // The fixture's group is G1; the lower-case name shows that the clash is found regardless of
    // case.
    const KOVMSCSException e = thrownBy<KOVMSCSException>([] { KOVMSCSGroup::createGroup(u"g1"); });
    expectClusterFailure(e, ERROR_OBJECT_ALREADY_EXISTS, "CreateClusterGroup()");
}

TEST_F(CreationTest, AnUnknownNodeLeavesThePreferredListAsItWas)
{
    KOVMSCSGroup group(UnicodeString(u"G0"));
    // N2 exists and N9 does not. The names are looked up before anything is written, so one
    // unknown name stops the whole list and no call to set it is made.
    thrownBy<KOVMSCSObjectNotFoundException>([&] { group.setPreferredNodes({u"N2", u"N9"}); });
    EXPECT_EQ(preferredOwners(u"G0"), (Names{u"N1", u"N2"}));
    EXPECT_EQ(ClusterSimulation::callCount("SetClusterGroupNodeList"), 0u);
}

TEST_F(CreationTest, AResourceNeedsAnExistingGroup)
{
    // The group is looked up first, which gives the not-found exception instead of a refusal by
    // CreateClusterResource.
    thrownBy<KOVMSCSObjectNotFoundException>(
        [] { KOVMSCSResource::createResource(u"Svc", u"Generic Service", u"NoGroup"); });
    EXPECT_EQ(ClusterSimulation::callCount("CreateClusterResource"), 0u);
}

TEST_F(CreationTest, AnUnknownTypeIsTheClustersRefusal)
{
    // Unlike the group, the type is not checked beforehand, so the error comes from the cluster
    // call itself. The test leaves the exact code open and asks only that it is not zero.
    const KOVMSCSException e =
        thrownBy<KOVMSCSException>([] { KOVMSCSResource::createResource(u"Svc", u"No Such Type", u"G2"); });
    EXPECT_EQ(e.getFailedMSCSFunction(), u"CreateClusterResource()");
    EXPECT_NE(e.getErrorCode(), 0u);
}

TEST_F(CreationTest, AnUnknownOwnerIsNotFound)
{
    KOVMSCSResource resource(UnicodeString(u"A"));
    // The unknown node must be noticed before the present owners are removed, or the resource
    // would be left without one.
    thrownBy<KOVMSCSObjectNotFoundException>([&] { resource.setPossibleNodes({u"N9"}); });
    EXPECT_EQ(possibleOwners(u"A"), (Names{u"N1", u"N2"}));
}

}  // namespace
