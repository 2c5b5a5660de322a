// The cluster event source on the fixture cluster: what each notification
// yields, in which order, and how polls end when the source goes away.
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

#include "KOVDomainEvent.h"
#include "KOVEventList.h"
#include "KOVMSCSEventPublisher.h"
#include "KOVMSCSFixtureCluster.h"
#include "KOVMSCSGroup.h"
#include "KOVMSCSNetInterface.h"
#include "KOVMSCSNetwork.h"
#include "KOVMSCSNode.h"
#include "KOVMSCSResource.h"
#include "KOVNativeEventPublisher.h"
#include "KOVRelationEvent.h"
#include "KOVResourceEvent.h"
#include "KOVTestCaseName.h"
#include "KOVWCHAR.h"

namespace kovtest {
namespace {

using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using clustersim::PropertyDescription;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

// Makes a change in the simulated cluster, polls the plug-in's event source and compares the XML
// with a document built from the expected records, so that one comparison covers the reason,
// content and order of the events. Expected records are read from the cluster through the
// wrappers, hence after the change, or are put together by hand for a deleted object. The fixture
// starts the source before each test and ends it afterwards; tests may also replace it, end it
// early or keep a poll waiting on another thread. A poll takes one notification, so several
// changes need as many polls.
KOVMSCSPlugin& plugin() { return *KOVMSCSPlugin::getMSCSPlugin(); }

// The events that one notification is expected to yield.
struct Expected {
    // Goes into the resource events alone; relation events carry "relationAdded" whatever stands
    // here.
    icu::UnicodeString reason;
    KOVResourceList resources;
    KOVRelationList relations;
};

// Reads the object as it is at the time of the call, with an empty filter, so it has to run after
// the change and while the object still exists. The ResModified expectations pass false for
// withRelations and the ResAdded ones pass true; for ResInitial it depends on the kind of object.
template <class Wrapper>
Expected published(const char16_t* name, const char16_t* reason, bool withRelations)
{
    Expected expected{reason, {}, {}};
    Wrapper object{icu::UnicodeString(name)};
    object.toKOVResourceList(expected.resources, KOVFilterCriteriaList());
    if (withRelations) {
        object.toKOVRelationList(expected.relations, KOVFilterCriteriaList());
    }
    return expected;
}

// A deleted object can no longer be read, so its record is built by hand and holds nothing but the
// name and the class. A source that sent more than these two would fail the comparison.
Expected deleted(const char16_t* name, const char16_t* resourceClass)
{
    Expected expected{u"ResDeleted", {}, {}};
    KOVResource resource;
    resource.setResourceName(name);
    resource.setResourceClass(resourceClass);
    expected.resources.add(resource);
    return expected;
}

// Writes the resources first and the relations after them, the order that the source must keep. An
// Expected without records gives the document of an empty event list. That is not the empty text
// of a poll that had nothing to report: next() insists on a text that is not empty.
icu::UnicodeString documentOf(const Expected& expected)
{
    KOVEventList events;
    for (const KOVResource& resource : expected.resources) {
        auto* event = new KOVResourceEvent;
        event->setEventType(u"typeResource");
        event->setEventReason(expected.reason);
        event->setResource(resource);
        events.add(event);
    }
    for (const KOVRelation& relation : expected.relations) {
        auto* event = new KOVRelationEvent;
        event->setEventType(u"typeRelation");
        event->setEventReason(u"relationAdded");
        event->setRelation(relation);
        events.add(event);
    }
    return KOVNativeEventPublisher().getEventXML(&events);
}

// Counts by searching again one character after each match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
int occurrences(const icu::UnicodeString& document, const icu::UnicodeString& part)
{
    int count = 0;
    for (int32_t at = document.indexOf(part); at != -1; at = document.indexOf(part, at + 1)) {
        ++count;
    }
    return count;
}

// The next document, taken while notifications are queued: at once.
icu::UnicodeString next()
{
    const auto start = steady_clock::now();
    const icu::UnicodeString document = plugin().getEventXML();
    // The limit tells a poll that found its notification queued from one that had to wait for it.
    // A breach is recorded without ending the test, so the document is still compared.
    EXPECT_LT(steady_clock::now() - start, milliseconds(1000)) << "a queued notification waited";
    EXPECT_FALSE(document.isEmpty());
    return document;
}

// A new group made through the cluster API, which reports it as added.
void changeThroughTheApi(const char16_t* groupName)
{
    const HGROUP group = CreateClusterGroup(plugin().getHCluster(), toWCHAR(groupName));
    // Leaves this helper on failure but not the test that called it; the test goes on and fails at
    // its next expectation.
    ASSERT_NE(group, nullptr);
    // This gives back the handle only; the group stays in the cluster.
    CloseClusterGroup(group);
}

class KOVMSCSEventPublisherTest : public ClusterWrapperTest {
protected:
    // The source starts last, on a cluster and plug-in that the base fixture has already set up.
    void SetUp() override
    {
        ClusterWrapperTest::SetUp();
        plugin().initEventPublisher();
    }

    void TearDown() override
    {
        // Ends the source while the cluster is still there. This also runs after tests that have
        // ended the source themselves, so ending it twice must do no harm.
        plugin().termEventPublisher();
        ClusterWrapperTest::TearDown();
    }

};

struct ChangeCase : KOVTestCase {
    // Has to leave exactly one notification in the queue, the one under test; whatever it causes
    // before that it must take out itself.
    std::function<void()> change;
    // A function and not a ready record, because the table is filled before any fixture has set up
    // a cluster to read from.
    std::function<Expected()> expected;
};

// A changed state is reported as ResModified without relations. A changed property is reported as
// ResInitial, with relations for groups, resources and network interfaces, and without them for
// nodes and networks. A deletion yields the bare record.
const ChangeCase changeCases[] = {
    {{"GroupState"}, [] { ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline); },
     [] { return published<KOVMSCSGroup>(u"G2", u"ResModified", false); }},
    {{"GroupProperty"},
     [] { ClusterSimulation::setProperty(ObjectKind::Group, "G2", PropertyDescription::sz("Description", "d")); },
     [] { return published<KOVMSCSGroup>(u"G2", u"ResInitial", true); }},
    {{"GroupDeleted"},
     [] {
         // Uses a new group without resources, since deleting a group that has some reports those
         // first. The notification of its creation is taken out here, so that the next document is
         // that of the deletion.
         changeThroughTheApi(u"Empty Group");
         EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(u"Empty Group", u"ResAdded", true)));
         ClusterSimulation::deleteObject(ObjectKind::Group, "Empty Group");
     },
     [] { return deleted(u"Empty Group", u"MSCS.Group"); }},
    {{"ResourceState"}, [] { ClusterSimulation::setState(ObjectKind::Resource, "I", ClusterResourceOffline); },
     [] { return published<KOVMSCSResource>(u"I", u"ResModified", false); }},
    {{"ResourceProperty"},
     [] { ClusterSimulation::setProperty(ObjectKind::Resource, "I", PropertyDescription::sz("Description", "d")); },
     [] { return published<KOVMSCSResource>(u"I", u"ResInitial", true); }},
    {{"ResourceDeleted"}, [] { ClusterSimulation::deleteObject(ObjectKind::Resource, "A"); },
     [] { return deleted(u"A", u"MSCS.MoveGroup."); }},
    {{"NodeState"}, [] { ClusterSimulation::setState(ObjectKind::Node, "N2", ClusterNodePaused); },
     [] { return published<KOVMSCSNode>(u"N2", u"ResModified", false); }},
    {{"NodeProperty"},
     [] { ClusterSimulation::setProperty(ObjectKind::Node, "N2", PropertyDescription::sz("Description", "d")); },
     [] { return published<KOVMSCSNode>(u"N2", u"ResInitial", false); }},
    {{"NetworkState"}, [] { ClusterSimulation::setState(ObjectKind::Network, "Net1", ClusterNetworkDown); },
     [] { return published<KOVMSCSNetwork>(u"Net1", u"ResModified", false); }},
    {{"NetworkProperty"},
     [] { ClusterSimulation::setProperty(ObjectKind::Network, "Net1", PropertyDescription::sz("Description", "d")); },
     [] { return published<KOVMSCSNetwork>(u"Net1", u"ResInitial", false); }},
    {{"NetInterfaceState"},
     [] { ClusterSimulation::setState(ObjectKind::NetInterface, "N1 - Net1", ClusterNetInterfaceFailed); },
     [] { return published<KOVMSCSNetInterface>(u"N1 - Net1", u"ResModified", false); }},
    {{"NetInterfaceProperty"},
     [] {
         ClusterSimulation::setProperty(ObjectKind::NetInterface, "N1 - Net1",
                                        PropertyDescription::sz("Description", "d"));
     },
     [] { return published<KOVMSCSNetInterface>(u"N1 - Net1", u"ResInitial", true); }},
    {{"NetInterfaceDeleted"}, [] { ClusterSimulation::deleteObject(ObjectKind::NetInterface, "N2 - Net1"); },
     [] { return deleted(u"N2 - Net1", u"MSCS.FixedResource.NetworkInterface"); }},
};

class EventOfChangeTest : public KOVMSCSEventPublisherTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(EventOfChangeTest, YieldsWhatTheObjectPublishesWithTheChangesReason)
{
    GetParam().change();
    const icu::UnicodeString document = next();
    // The expected record is read only now, after the change and the poll, so both sides describe
    // the object in its changed state.
    EXPECT_EQ(document, documentOf(GetParam().expected()));
}

INSTANTIATE_TEST_SUITE_P(Changes, EventOfChangeTest, ::testing::ValuesIn(changeCases), KOVTestCaseName());

TEST_F(KOVMSCSEventPublisherTest, AddedObjectsReportTheirResourcesThenTheirRelations)
{
    changeThroughTheApi(u"New Group");
    const icu::UnicodeString document = next();
    EXPECT_EQ(document, documentOf(published<KOVMSCSGroup>(u"New Group", u"ResAdded", true)));
    // One resource event for the group and no second one; the relation events do not count, as
    // their reason is spelled differently.
    EXPECT_EQ(occurrences(document, u"ResAdded"), 1);
}

TEST_F(KOVMSCSEventPublisherTest, ClusterLevelChangesReportTheDomainRecord)
{
    ClusterSimulation::setProperty(ObjectKind::Cluster, "", PropertyDescription::sz("Description", "changed"));
    const icu::UnicodeString document = next();
    // The document is checked by its parts and not as a whole: one domain event with its type and
    // reason, no resource event, and the fixture's domain named in it.
    EXPECT_EQ(occurrences(document, u"KOVDomainEvent"), 1);
    EXPECT_EQ(occurrences(document, u"domainStateChanged"), 1);
    EXPECT_EQ(occurrences(document, u"typeDomain"), 1);
    EXPECT_EQ(occurrences(document, u"KOVResourceEvent"), 0);
    EXPECT_NE(document.indexOf(fixtureDomain()), -1);
}

TEST_F(KOVMSCSEventPublisherTest, ABurstIsDrainedOneNotificationPerCallInOrder)
{
    // All three changes are queued before the first poll. If a poll took more than one, or took
    // the latest first, the comparison for G0 would already fail.
    for (const char* group : {"G0", "G1", "G2"}) {
        ClusterSimulation::setState(ObjectKind::Group, group, ClusterGroupOffline);
    }
    for (const char16_t* group : {u"G0", u"G1", u"G2"}) {
        EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(group, u"ResModified", false)));
    }
}

TEST_F(KOVMSCSEventPublisherTest, ANameOfMoreThan256CharactersIsTakenWholeAndLaterOnesFollow)
{
    // With 300 characters the name exceeds a buffer of 256, so it has to be fetched with more room
    // and neither cut off nor dropped.
    const std::u16string longName(300, u'L');
    changeThroughTheApi(longName.c_str());
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(longName.c_str(), u"ResAdded", true)));
    // The change queued behind the long name comes next, which shows that the long one was taken
    // exactly once and nothing after it was lost.
    EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(u"G2", u"ResModified", false)));
}

// The group's state change is read after the group is gone: it publishes
// nothing, and the deletions behind it follow in order.
TEST_F(KOVMSCSEventPublisherTest, AnObjectGoneWhenReadYieldsNothingAndTheNextNotificationsFollow)
{
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    ClusterSimulation::deleteObject(ObjectKind::Group, "G2");
    // The notification still uses up a poll and gives a document without events, not the empty
    // text and not an exception.
    EXPECT_EQ(next(), documentOf(Expected{}));
    // The group's resources are reported as deleted before the group itself, each in a document of
    // its own.
    for (const char16_t* resource : {u"D2", u"B", u"C", u"A"}) {
        EXPECT_EQ(next(), documentOf(deleted(resource, u"MSCS.MoveGroup."))) << ::testing::PrintToString(icu::UnicodeString(resource));
    }
    EXPECT_EQ(next(), documentOf(deleted(u"G2", u"MSCS.Group")));
}

// Whatever the notification, a group gone by the time it is read yields
// nothing, as its state change does, and the poll does not fail.
struct VanishCase : KOVTestCase {
    // Must queue a notification about the group named below, which the test deletes before it
    // polls.
    std::function<void()> change;
    // A narrow string, as the simulation takes it, while the wrappers and the cluster API take the
    // wide form.
    const char* group;
};

const VanishCase vanishCases[] = {
    {{"GroupAdded"}, [] { changeThroughTheApi(u"New Group"); }, "New Group"},
    {{"GroupProperty"},
     [] { ClusterSimulation::setProperty(ObjectKind::Group, "G2", PropertyDescription::sz("Description", "d")); },
     "G2"},
};

class VanishedGroupTest : public KOVMSCSEventPublisherTest, public ::testing::WithParamInterface<VanishCase> {};

TEST_P(VanishedGroupTest, YieldsAnEmptyDocument)
{
    GetParam().change();
    // Stops the test if nothing was deleted: the poll would then find the group, and the case
    // would say nothing about a vanished one.
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Group, GetParam().group));
    // Only the first document matters here; the notification of the deletion stays in the queue
    // and goes with the source at the end of the test.
    EXPECT_EQ(next(), documentOf(Expected{}));
}

INSTANTIATE_TEST_SUITE_P(Notifications, VanishedGroupTest, ::testing::ValuesIn(vanishCases), KOVTestCaseName());

TEST_F(KOVMSCSEventPublisherTest, NoChangeWithinThePollTimeGivesTheEmptyTextAfterIt)
{
    const auto start = steady_clock::now();
    EXPECT_EQ(plugin().getEventXML(), u"");
    const auto waited = steady_clock::now() - start;
    // The lower bound forgives 50 ms of timer inaccuracy; the upper one leaves 1500 ms for a slow
    // machine but still catches a poll that waits a second time or hangs on.
    EXPECT_GE(waited, milliseconds(KOVMSCSEventPublisher::POLL_MILLISECONDS - 50));
    EXPECT_LT(waited, milliseconds(KOVMSCSEventPublisher::POLL_MILLISECONDS + 1500));
}

// A poll on another thread, returned once it waits in the cluster API.
std::future<icu::UnicodeString> waitingPoll()
{
    // Read before the thread starts. Taken later, the count could already include the new poll's
    // call, and the loop below would wait for another that never comes.
    const std::size_t waitsBefore = ClusterSimulation::callCount("GetClusterNotify");
    auto poll = std::async(std::launch::async, [] { return plugin().getEventXML(); });
    // Ends only when the poll has entered GetClusterNotify, so a source has to be in place when
    // this helper is called.
    while (ClusterSimulation::callCount("GetClusterNotify") == waitsBefore) {
        std::this_thread::yield();
    }
    return poll;
}

// Counts the ports open in the whole simulation: 1 while a single source is in place, 0 once it
// has ended and no poll holds its port.
std::size_t openPorts() { return ClusterSimulation::openHandleCount(clustersim::HandleKind::NotifyPort); }

// Ending the source under a waiting poll leaves its port open until the poll
// lets go of it: a port closed under the poll would dangle on Windows.
TEST_F(KOVMSCSEventPublisherTest, AWaitingPollOnATerminatedSourceAnswersTheEmptyTextAndThePortClosesAfterIt)
{
    auto poll = waitingPoll();
    plugin().termEventPublisher();
    EXPECT_EQ(openPorts(), 1u) << "the polled port stays open";
    // The change comes after the end of the source, so the poll must not report it, although it
    // still holds the old port.
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    EXPECT_EQ(poll.get(), u"") << "an ended source reports nothing";
    EXPECT_EQ(ClusterSimulation::closedHandleUseCount(), 0u);
    // Checked after poll.get(), because it is the returning poll that lets go of the port; before
    // that the count may still be 1.
    EXPECT_EQ(openPorts(), 0u);
}

// However far the replace has got when the change comes, the change reaches
// the port that the waiting poll holds, or the new one, never both: the poll
// reports it, and the new source's first document is the next change.
TEST_F(KOVMSCSEventPublisherTest, AChangeDuringAReplaceUnderAWaitingPollIsReportedOnce)
{
    auto poll = waitingPoll();
    auto replace = std::async(std::launch::async, [] { plugin().initEventPublisher(); });
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    EXPECT_EQ(poll.get(), documentOf(published<KOVMSCSGroup>(u"G2", u"ResModified", false)));
    replace.get();
    EXPECT_EQ(ClusterSimulation::closedHandleUseCount(), 0u) << "no poll reached a closed port";
    EXPECT_EQ(openPorts(), 1u);
    ClusterSimulation::setState(ObjectKind::Group, "G1", ClusterGroupOffline);
    EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(u"G1", u"ResModified", false)));
}

TEST_F(KOVMSCSEventPublisherTest, AChangeDuringASecondStartReachesTheNewSource)
{
    auto poll = waitingPoll();
    // Runs on the test's own thread and has returned before the change is made, so the change
    // belongs to the new source. The poll begun on the old one answers the empty text, and the
    // next poll finds the change.
    plugin().initEventPublisher();
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    EXPECT_EQ(poll.get(), u"");
    EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(u"G2", u"ResModified", false)));
}

// What no poll took from the replaced port goes with it.
TEST_F(KOVMSCSEventPublisherTest, AChangeStillQueuedInTheReplacedPortGoesWithIt)
{
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    plugin().initEventPublisher();
    ClusterSimulation::setState(ObjectKind::Group, "G1", ClusterGroupOffline);
    // Had the change of G2 been carried over to the new port, it would be the first document here.
    EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(u"G1", u"ResModified", false)));
}

// The source in place goes on when its successor's port cannot be made, and
// what its port queued meanwhile is still reported.
TEST_F(KOVMSCSEventPublisherTest, AReplaceThatFailsLeavesTheSourceInPlace)
{
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    // Hits the port of the second start, as the fixture has already made the first one.
    ClusterSimulation::failCall("CreateClusterNotifyPort", 1, ERROR_NOT_ENOUGH_MEMORY);
    const KOVMSCSException e = thrownBy<KOVMSCSException>([] { plugin().initEventPublisher(); });
    expectClusterFailure(e, ERROR_NOT_ENOUGH_MEMORY, "CreateClusterNotifyPort()", 4020);
    // The new port is made before the old source is given up, so the failure leaves the old port
    // open and its queue, with the change of G2, untouched.
    EXPECT_EQ(openPorts(), 1u);
    EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(u"G2", u"ResModified", false)));
}

TEST_F(KOVMSCSEventPublisherTest, WithoutASourceAPollWaitsInsteadOfSpinning)
{
    plugin().termEventPublisher();
    // The second call finds no source and must pass without an exception.
    plugin().termEventPublisher();
    const auto start = steady_clock::now();
    EXPECT_EQ(plugin().getEventXML(), u"");
    // With no port to wait on, the poll still has to use up its time, or a caller that polls in a
    // loop would run without a pause.
    EXPECT_GE(steady_clock::now() - start, milliseconds(KOVMSCSEventPublisher::POLL_MILLISECONDS - 50));
}

TEST_F(KOVMSCSEventPublisherTest, ASecondStartReplacesTheSourceAndClosesTheFirstPort)
{
    plugin().initEventPublisher();
    // No poll holds the first port here, so it is closed by the time the start returns: the count
    // is 1 and not 2.
    EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::NotifyPort), 1u);
    ClusterSimulation::setState(ObjectKind::Group, "G2", ClusterGroupOffline);
    EXPECT_EQ(next(), documentOf(published<KOVMSCSGroup>(u"G2", u"ResModified", false)));
}

TEST_F(KOVMSCSEventPublisherTest, APortThatCannotBeCreatedIsReported)
{
    // Takes the running source away first, so that the failing start has nothing to fall back on
    // and the count of open ports must be 0.
    plugin().termEventPublisher();
    ClusterSimulation::failCall("CreateClusterNotifyPort", 1, ERROR_NOT_ENOUGH_MEMORY);
    const KOVMSCSException e = thrownBy<KOVMSCSException>([] { plugin().initEventPublisher(); });
    expectClusterFailure(e, ERROR_NOT_ENOUGH_MEMORY, "CreateClusterNotifyPort()", 4020);
    EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::NotifyPort), 0u);
    // The fault was armed for one call, so this start has to succeed; an exception here would mean
    // that a failed start keeps the plug-in from starting again.
    plugin().initEventPublisher();
}

}  // namespace
}  // namespace kovtest
