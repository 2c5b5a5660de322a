// What each kind of wrapper publishes for an object of the fixture cluster:
// classes, types, states, descriptions and properties in order.
#include <functional>
#include <string>
#include <vector>

#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSResource.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using clustersim::PropertyDescription;
using icu::UnicodeString;

namespace {

struct View {
    // The rows of the table fill these members by position. Most neighbours have the same type, so
    // swapping two of them here would still compile and would silently compare the wrong fields.
    const char16_t* name;
    // Empty for a view that belongs to no single node, such as a group or the move group view of a
    // resource.
    const char16_t* node;
    const char16_t* resourceClass;
    const char16_t* resourceType;
    const char16_t* groupClass;
    const char16_t* display;
    const char16_t* description;
    const char16_t* observed;
    // Stands for both the desired state and the default desired state; the test compares each with
    // this one text.
    const char16_t* desired;
    const char16_t* operational;
    const char16_t* compound;
    bool included;
    // name=value, or the name alone where the value does not matter.
    std::vector<std::u16string> properties;
};

struct PublishCase : KOVTestCase {
    // Runs inside the test, once the fixture has set up its cluster, and changes that cluster
    // before the wrapper is created.
    std::function<void()> prepare;
    // Returns the number of views it added, which must equal the number of expected views.
    std::function<int(KOVResourceList&)> publish;
    std::vector<View> views;
};

template <class Wrapper>
std::function<int(KOVResourceList&)> publishing(const char16_t* name)
{
    // The wrapper is created when the function is called, not when the table is built. The table
    // is filled during static initialization, before a fixture cluster is there to ask. Capturing
    // the bare pointer is enough because the names are string literals.
    return [name](KOVResourceList& resources) {
        Wrapper wrapper{UnicodeString(name)};
        // The empty criteria list filters nothing out, so all views of the object arrive.
        return wrapper.toKOVResourceList(resources, KOVFilterCriteriaList());
    };
}

void describe(ObjectKind kind, const std::string& name, const std::string& text)
{
    // A failure here leaves this function but not the test, which goes on to compare the views.
    ASSERT_TRUE(ClusterSimulation::setProperty(kind, name, PropertyDescription::sz("Description", text)));
}

// Only the read-write common properties and the private ones are published.
const std::vector<std::u16string> groupProperties = {
    u"AutoFailbackType", u"FailbackWindowEnd", u"FailbackWindowStart", u"FailoverPeriod",
    u"FailoverThreshold", u"Name"};

std::vector<std::u16string> concat(std::vector<std::u16string> head, const std::vector<std::u16string>& tail)
{
    // The head is taken by value, so extending it leaves the shared property lists unchanged for
    // the next row.
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

// Has to stand before publishCases, which copies it: variables of one source file are initialized
// from top to bottom. Entries with a value are those the cases can predict, such as the name S;
// for the others the name and the position are enough.
const std::vector<std::u16string> serviceProperties = {
    u"MSCSResourceType=Generic Service", u"DebugPrefix", u"IsAlivePollInterval", u"LooksAlivePollInterval",
    u"Name=S", u"PendingTimeout", u"PersistentState=1", u"RestartAction", u"RestartPeriod", u"RestartThreshold",
    u"RetryPeriodOnFailure", u"SeparateMonitor", u"ServiceName=KOVService"};

// A resource yields its move group view first and then one fixed view for each possible owner
// node. S is online on N1 and offline on N2 until its group G1 moves to N2, which swaps those two
// states and leaves the first view as it was. When S fails, all three views turn to Error, while
// the move group view still desires Online.
const PublishCase publishCases[] = {
    {{"GroupWithPreferredOwners"},
     [] { describe(ObjectKind::Group, "G0", "quorum group"); },
     publishing<KOVMSCSGroup>(u"G0"),
     {{u"G0", u"", u"MSCS.Group", u"typeResourceGroup", u"Collection", u"G0 (N1)", u"quorum group", u"Online",
       u"Online", u"Ok", u"Ok", true,
       concat({u"OwnerNodeName=N1", u"PreferredOwnerNodeNames=N1, N2"},
              concat(groupProperties, {u"PersistentState=1"}))}}},
    {{"OfflineGroupWithoutPreferredOwners"},
     [] { ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline)); },
     publishing<KOVMSCSGroup>(u"G2"),
     {{u"G2", u"", u"MSCS.Group", u"typeResourceGroup", u"Collection", u"G2 (N2)", u"", u"Offline", u"Offline",
       u"Ok", u"Ok", true,
       concat({u"OwnerNodeName=N2", u"PreferredOwnerNodeNames="}, concat(groupProperties, {u"PersistentState=1"}))}}},
    {{"ResourceOnEveryNode"},
     [] { describe(ObjectKind::Resource, "S", "the adapter"); },
     publishing<KOVMSCSResource>(u"S"),
     {{u"S", u"", u"MSCS.MoveGroup.Generic Service", u"typeResourceGroup", u"Move", u"S", u"the adapter", u"Online",
       u"Online", u"Ok", u"Ok", true, serviceProperties},
      {u"S", u"N1", u"MSCS.FixedResource.Generic Service", u"typeResource", u"", u"S (N1)", u"the adapter",
       u"Online", u"NoChange", u"Ok", u"Ok", true, serviceProperties},
      {u"S", u"N2", u"MSCS.FixedResource.Generic Service", u"typeResource", u"", u"S (N2)", u"the adapter",
       u"Offline", u"NoChange", u"Ok", u"Ok", true, serviceProperties}}},
    {{"ResourceFollowsItsGroupToN2"},
     [] { ASSERT_TRUE(ClusterSimulation::setGroupOwner("G1", "N2")); },
     publishing<KOVMSCSResource>(u"S"),
     {{u"S", u"", u"MSCS.MoveGroup.Generic Service", u"typeResourceGroup", u"Move", u"S", u"", u"Online",
       u"Online", u"Ok", u"Ok", true, serviceProperties},
      {u"S", u"N1", u"MSCS.FixedResource.Generic Service", u"typeResource", u"", u"S (N1)", u"", u"Offline",
       u"NoChange", u"Ok", u"Ok", true, serviceProperties},
      {u"S", u"N2", u"MSCS.FixedResource.Generic Service", u"typeResource", u"", u"S (N2)", u"", u"Online",
       u"NoChange", u"Ok", u"Ok", true, serviceProperties}}},
    {{"FailedResource"},
     [] { ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Resource, "S", ClusterResourceFailed)); },
     publishing<KOVMSCSResource>(u"S"),
     {{u"S", u"", u"MSCS.MoveGroup.Generic Service", u"typeResourceGroup", u"Move", u"S", u"", u"Offline",
       u"Online", u"Error", u"Error", true, serviceProperties},
      {u"S", u"N1", u"MSCS.FixedResource.Generic Service", u"typeResource", u"", u"S (N1)", u"", u"Offline",
       u"NoChange", u"Error", u"Error", true, serviceProperties},
      {u"S", u"N2", u"MSCS.FixedResource.Generic Service", u"typeResource", u"", u"S (N2)", u"", u"Offline",
       u"NoChange", u"Error", u"Error", true, serviceProperties}}},
    {{"Node"},
     [] { describe(ObjectKind::Node, "N1", "first node"); },
     publishing<KOVMSCSNode>(u"N1"),
     {{u"N1", u"N1", u"MSCS.Node", u"typeNode", u"", u"N1", u"first node", u"Online", u"NoChange", u"Ok", u"Ok",
       true, {}}}},
    {{"PausedNodeIsNotIncluded"},
     [] { ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "N2", ClusterNodePaused)); },
     publishing<KOVMSCSNode>(u"N2"),
     {{u"N2", u"N2", u"MSCS.Node", u"typeNode", u"", u"N2", u"", u"Online", u"NoChange",
       u"SupportingEntityExcluded", u"Warning", false, {}}}},
    {{"Network"},
     [] { describe(ObjectKind::Network, "Net1", "public"); },
     publishing<KOVMSCSNetwork>(u"Net1"),
     {{u"Net1", u"", u"MSCS.Network", u"typeResourceGroup", u"Collection", u"Net1", u"public", u"Online",
       u"NoChange", u"Ok", u"Ok", true, {u"Name=Net1", u"Role"}}}},
    {{"NetInterfaceOnItsNode"},
     [] { ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::NetInterface, "N2 - Net1", ClusterNetInterfaceFailed)); },
     publishing<KOVMSCSNetInterface>(u"N2 - Net1"),
     {{u"N2 - Net1", u"N2", u"MSCS.FixedResource.NetworkInterface", u"typeResource", u"", u"N2 - Net1", u"",
       u"Offline", u"NoChange", u"Error", u"Error", true, {}}}},
};

// The cluster fixture is already a GoogleTest fixture, so the parameter comes from
// WithParamInterface; TestWithParam would bring in the test base class a second time.
class PublishingTest : public ClusterWrapperTest, public ::testing::WithParamInterface<PublishCase> {};

void expectProperties(const KOVPropertyList& properties, const std::vector<std::u16string>& expected)
{
    // The loop below advances both lists together, so unequal sizes must stop it before the
    // iterator runs past the end. Only this helper is left, and the remaining views are still
    // checked.
    ASSERT_EQ(properties.size(), expected.size());
    auto property = properties.begin();
    for (const std::u16string& entry : expected) {
        const UnicodeString text(entry.data(), static_cast<int32_t>(entry.size()));
        // The first equals sign splits the entry, and -1 means that the value is not checked.
        // "PreferredOwnerNodeNames=" splits at 23 and demands an empty value, which is stricter
        // than giving the name alone.
        const int32_t equals = text.indexOf(u'=');
        EXPECT_EQ(property->getName(), equals < 0 ? text : UnicodeString(text, 0, equals));
        if (equals >= 0) {
            EXPECT_EQ(property->getValue(), UnicodeString(text, equals + 1)); 
        }
        ++property;
    }
}

TEST_P(PublishingTest, PublishesEveryFieldOfEveryView)
{
    const PublishCase& row = GetParam();
    // Must come before publishing, because the views are expected to show the changed state.
    row.prepare();
    KOVResourceList resources;
    EXPECT_EQ(row.publish(resources), static_cast<int>(row.views.size()));
    // The iterator below relies on equal sizes, so a mismatch ends the test here.
    ASSERT_EQ(resources.size(), row.views.size());
    auto resource = resources.begin();
    int index = 0;
    for (const View& view : row.views) {
        // Adds the index of the view to each failure in this pass, including those reported from
        // expectProperties().
        SCOPED_TRACE("view " + std::to_string(index++));
        EXPECT_EQ(resource->getDomainName(), fixtureDomain());
        EXPECT_EQ(resource->getResourceName(), view.name);
        EXPECT_EQ(resource->getNodeName(), view.node);
        EXPECT_EQ(resource->getResourceClass(), view.resourceClass);
        EXPECT_EQ(resource->getResourceType(), view.resourceType);
        EXPECT_EQ(resource->getGroupClass(), view.groupClass);
        EXPECT_EQ(resource->getDisplayString(), view.display);
        EXPECT_EQ(resource->getDescription(), view.description);
        EXPECT_EQ(resource->getObservedState(), view.observed);
        EXPECT_EQ(resource->getDesiredState(), view.desired);
        EXPECT_EQ(resource->getDesiredDefaultState(), view.desired);
        // The operational state is a list, and it must hold exactly this one entry.
        EXPECT_EQ(resource->getOperationalState(), std::list<UnicodeString>{view.operational});
        EXPECT_EQ(resource->getCompoundState(), view.compound);
        EXPECT_EQ(resource->getIncludedForAutomation(), view.included);
        EXPECT_TRUE(resource->getRequests().empty());
        expectProperties(resource->getProperties(), view.properties);
        ++resource;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, PublishingTest, ::testing::ValuesIn(publishCases), KOVTestCaseName());

class ResourceViewTest : public ClusterWrapperTest {};

TEST_F(ResourceViewTest, TheFilterJudgesEveryViewOnItsOwn)
{
    KOVMSCSResource resource(u"S");
    KOVResourceList resources;
    // S has three views, and the node filter leaves the one on N2. The result counts what this
    // call added, not what the list holds.
    EXPECT_EQ(resource.toKOVResourceList(resources, criteria({criterion(u"filterResourceNode", {u"N2"})})), 1);
    EXPECT_EQ(published(resources), std::vector<std::string>{"S@N2/MSCS.FixedResource.Generic Service"});
    EXPECT_EQ(resource.toKOVResourceList(resources, criteria({criterion(u"filterResourceType", {u"typeResourceGroup"})})), 1);
    // The second call appends to the same list, so its view is the last one and the view from the
    // first call is still in front of it.
    EXPECT_EQ(published(resources).back(), "S@/MSCS.MoveGroup.Generic Service");
}

TEST_F(ResourceViewTest, AResourceWithoutPossibleOwnersPublishesItsMoveGroupViewOnly)
{
    clustersim::ClusterDescription cluster = fixtureCluster();
    // The wrapper below is made for A, so this works as long as A is the last resource of the
    // fixture.
    cluster.resources.back().possibleOwners = std::vector<std::string>{};
    // The changed description has to be in place before the wrapper is created and asks for its
    // owners.
    install(cluster);
    KOVMSCSResource resource(u"A");
    KOVResourceList resources;
    EXPECT_EQ(resource.toKOVResourceList(resources, KOVFilterCriteriaList()), 1);
    EXPECT_EQ(published(resources), std::vector<std::string>{"A@/MSCS.MoveGroup.Generic Service"});
}

TEST_F(ResourceViewTest, RelationEndsAreTheMoveGroupAndTheFixedKeys)
{
    const KOVMSCSResource resource(u"S");
    // The three keys differ in node and class: the relation end has the move group class and no
    // node, the fixed key has the node passed in, and the resource's own key has neither node nor
    // class.
    EXPECT_EQ(resource.getRelationKey(), fixtureKey(u"", u"S", u"MSCS.MoveGroup.Generic Service"));
    EXPECT_EQ(resource.getFixedResourceKey(u"N2"), fixtureKey(u"N2", u"S", u"MSCS.FixedResource.Generic Service"));
    EXPECT_EQ(resource.getResourceKey(), fixtureKey(u"", u"S", u""));
}

TEST_F(ResourceViewTest, ADefaultWrapperHasNoTypeAndAsksTheClusterNothing)
{
    KOVMSCSResource resource;
    EXPECT_EQ(resource.getMSCSResourceType(), u"");
    EXPECT_TRUE(resource.getPossibleOwnerNodeNames().empty());
    // Checked last, so that it covers the constructor and both getters above.
    EXPECT_TRUE(ClusterSimulation::callLog().empty());
}

}  // namespace
