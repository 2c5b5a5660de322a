// Change notifications: what a port receives for changes made through the
// API and through the test controls, and how waiting ends.
#include "ClusterTestSupport.h"

#include <thread>

using namespace clustertest;
using clustersim::ObjectKind;

namespace {

// Registers notification ports on the simulated cluster, causes changes through the API or
// ClusterSimulation, and compares what the ports hand out. openPort registers on the fixture's
// cluster handle, next takes one notification off the queue, and drain repeats next until it
// fails, so what one call has read is gone for the following one. The waiting tests run next on a
// second thread with noLimit and join it before they look at the result.
constexpr DWORD noLimit = 0xFFFFFFFF;
// Passed as the port argument, this asks CreateClusterNotifyPort for a new port; passing an
// existing port instead adds a registration to it.
const HCHANGE newPort = static_cast<HCHANGE>(INVALID_HANDLE_VALUE);

// status decides what counts: name is filled only on ERROR_SUCCESS, and after a failure key and
// change are 0 unless the call wrote to them.
struct Received {
    DWORD status;
    DWORD_PTR key;
    DWORD change;
    std::string name;
};

// The default wait of 0 turns the call into a poll that answers WAIT_TIMEOUT at once when nothing
// is queued. The buffer takes names of up to 63 characters and the NUL.
Received next(HCHANGE port, DWORD milliseconds = 0) {
    Received received{0, 0, 0, ""};
    WCHAR name[64];
    // Counted in characters and used both ways: buffer size in, name length out. It therefore
    // starts at 64 again for each call.
    DWORD length = 64;
    received.status = GetClusterNotify(port, &received.key, &received.change, name, &length, milliseconds);
    // The buffer is not initialised, so it may be read only after the call has succeeded.
    if (received.status == ERROR_SUCCESS) received.name = ascii(name);
    return received;
}

// Everything queued now, as "change name" texts.
std::vector<std::string> drain(HCHANGE port) {
    std::vector<std::string> all;
    // Any status other than ERROR_SUCCESS ends the loop and is not reported, so a closed port
    // gives an empty vector just as an empty queue does.
    for (Received received = next(port); received.status == ERROR_SUCCESS; received = next(port)) {
        all.push_back(std::to_string(received.change) + " " + received.name);
    }
    return all;
}

// Has to build the same text as drain, because expected and received entries are compared as
// strings: change 1 for "NODE1" is "1 NODE1" in both.
std::string entry(DWORD change, const std::string& name) { return std::to_string(change) + " " + name; }

class NotificationTest : public ClusterTest {
protected:
    // The key comes back with each notification of this registration. Tests that check it choose
    // their own, so the default 7 matters to none of them.
    HCHANGE openPort(DWORD filter, DWORD_PTR key = 7) {
        HCHANGE port = CreateClusterNotifyPort(newPort, cluster, filter, key);
        EXPECT_NE(port, nullptr);
        return port;
    }
};

TEST_F(NotificationTest, NothingQueuedIsATimeOut) {
    HCHANGE port = openPort(CLUSTER_CHANGE_ALL);
    // Asking for all changes shows that opening a port queues nothing by itself.
    EXPECT_EQ(next(port).status, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, PortReceivesWhatItsFilterAsksForInOrder) {
    HCHANGE port = openPort(CLUSTER_CHANGE_GROUP_STATE | CLUSTER_CHANGE_RESOURCE_STATE, 42);
    HGROUP group = OpenClusterGroup(cluster, u"KOV Adapter Group");
    // ERROR_IO_PENDING is the expected answer here: the request was accepted, and the
    // notifications tell how it went on.
    ASSERT_EQ(OfflineClusterGroup(group), static_cast<DWORD>(ERROR_IO_PENDING));
    EXPECT_TRUE(CloseClusterGroup(group));
    // Read on its own because drain drops the key. It also takes the first of six notifications,
    // so the list below holds the remaining five.
    const Received first = next(port);
    EXPECT_EQ(first.key, 42u);
    // Pending states first, then the settled ones; the group follows its resources.
    EXPECT_EQ(drain(port), (std::vector<std::string>{entry(CLUSTER_CHANGE_RESOURCE_STATE, "KOV Adapter Disk"),
                                                     entry(CLUSTER_CHANGE_GROUP_STATE, "KOV Adapter Group"),
                                                     entry(CLUSTER_CHANGE_RESOURCE_STATE, "KOV Adapter Service"),
                                                     entry(CLUSTER_CHANGE_RESOURCE_STATE, "KOV Adapter Disk"),
                                                     entry(CLUSTER_CHANGE_GROUP_STATE, "KOV Adapter Group")}));
    // With this one the sequence is Service, Disk, Group while pending, then Service, Disk, Group
    // once settled.
    EXPECT_EQ(first.change, static_cast<DWORD>(CLUSTER_CHANGE_RESOURCE_STATE));
    EXPECT_EQ(first.name, "KOV Adapter Service");
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, QuorumResourceStateIsAlsoAQuorumChange) {
    HCHANGE port = openPort(CLUSTER_CHANGE_RESOURCE_STATE | CLUSTER_CHANGE_QUORUM_STATE);
    // One call gives two notifications because "Disk Q:" is the sample cluster's quorum resource;
    // the resource change is queued before the quorum change.
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Resource, "Disk Q:", ClusterResourceFailed));
    EXPECT_EQ(drain(port), (std::vector<std::string>{entry(CLUSTER_CHANGE_RESOURCE_STATE, "Disk Q:"),
                                                     entry(CLUSTER_CHANGE_QUORUM_STATE, "Disk Q:")}));
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, DeletionReportsEveryObjectThatWent) {
    HCHANGE port = openPort(CLUSTER_CHANGE_ALL);
    // Deleting a network takes its interfaces along, one for each of the two nodes, and they are
    // reported before the network itself.
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Network, "Private"));
    EXPECT_EQ(drain(port), (std::vector<std::string>{entry(CLUSTER_CHANGE_NETINTERFACE_DELETED, "NODE1 - Private"),
                                                     entry(CLUSTER_CHANGE_NETINTERFACE_DELETED, "NODE2 - Private"),
                                                     entry(CLUSTER_CHANGE_NETWORK_DELETED, "Private")}));
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, PropertyChangesAndCreations) {
    HCHANGE port = openPort(CLUSTER_CHANGE_ALL);
    ASSERT_TRUE(
        ClusterSimulation::setProperty(ObjectKind::Node, "NODE1", clustersim::PropertyDescription::sz("X", "")));
    ASSERT_TRUE(ClusterSimulation::setProperty(ObjectKind::Cluster, "", clustersim::PropertyDescription::sz("X", "")));
    // Although the port asks for all changes, creating the group adds one entry only, with no
    // state or property change beside it, and closing its handle adds none.
    HGROUP group = CreateClusterGroup(cluster, u"New Group");
    EXPECT_TRUE(CloseClusterGroup(group));
    EXPECT_EQ(drain(port), (std::vector<std::string>{entry(CLUSTER_CHANGE_NODE_PROPERTY, "NODE1"),
                                                     entry(CLUSTER_CHANGE_CLUSTER_PROPERTY, "KOVCLUSTER"),
                                                     entry(CLUSTER_CHANGE_GROUP_ADDED, "New Group")}));
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

// A group's properties include its resources: one that joins or leaves
// changes them, unless the group itself goes.
TEST_F(NotificationTest, AResourceJoiningOrLeavingAGroupChangesTheGroupsProperties) {
    // State changes are left out of the filter, so the lists below can be exact without regard to
    // them.
    HCHANGE port = openPort(CLUSTER_CHANGE_GROUP_PROPERTY | CLUSTER_CHANGE_RESOURCE_ADDED |
                            CLUSTER_CHANGE_RESOURCE_DELETED | CLUSTER_CHANGE_GROUP_DELETED);
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    HRESOURCE resource = CreateClusterResource(group, u"Web Job", u"Generic Application", 0);
    ASSERT_NE(resource, nullptr);
    EXPECT_TRUE(CloseClusterResource(resource));
    EXPECT_TRUE(CloseClusterGroup(group));
    EXPECT_EQ(drain(port), (std::vector<std::string>{entry(CLUSTER_CHANGE_RESOURCE_ADDED, "Web Job"),
                                                     entry(CLUSTER_CHANGE_GROUP_PROPERTY, "Web Group")}));

    // The drain above emptied the queue, so the next list holds only what this deletion causes.
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Resource, "Web Job"));
    EXPECT_EQ(drain(port), (std::vector<std::string>{entry(CLUSTER_CHANGE_RESOURCE_DELETED, "Web Job"),
                                                     entry(CLUSTER_CHANGE_GROUP_PROPERTY, "Web Group")}));

    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Group, "KOV Adapter Group"));
    EXPECT_EQ(drain(port), (std::vector<std::string>{entry(CLUSTER_CHANGE_RESOURCE_DELETED, "KOV Adapter Disk"),
                                                     entry(CLUSTER_CHANGE_RESOURCE_DELETED, "KOV Adapter Service"),
                                                     entry(CLUSTER_CHANGE_GROUP_DELETED, "KOV Adapter Group")}));
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, ShortNameBufferLeavesTheNotificationQueued) {
    HCHANGE port = openPort(CLUSTER_CHANGE_NODE_STATE);
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE2", ClusterNodeDown));
    DWORD length = 0;
    DWORD_PTR key = 0;
    DWORD change = 0;
    // A buffer of size 0 cannot take the name, so the call reports its length without the NUL: 5
    // for "NODE2", which needs room for 6.
    EXPECT_EQ(GetClusterNotify(port, &key, &change, nullptr, &length, 0), static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(length, 5u);
    EXPECT_EQ(next(port).name, "NODE2");
    // The retry above consumed the notification; a time-out now shows that the failed call had not
    // queued it twice.
    EXPECT_EQ(next(port).status, static_cast<DWORD>(WAIT_TIMEOUT));
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, SecondRegistrationAddsItsFilterWithItsKey) {
    HCHANGE port = openPort(CLUSTER_CHANGE_NODE_STATE, 1);
    // The same handle comes back, so there is still one port and one close at the end.
    EXPECT_EQ(CreateClusterNotifyPort(port, cluster, CLUSTER_CHANGE_GROUP_STATE, 2), port);
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Group, "Web Group", ClusterGroupFailed));
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE1", ClusterNodePaused));
    // The group changed first, so key 2 comes first: the queue follows the order of the changes,
    // not that of the registrations.
    EXPECT_EQ(next(port).key, 2u);
    EXPECT_EQ(next(port).key, 1u);
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, WaiterWakesOnAChange) {
    HCHANGE port = openPort(CLUSTER_CHANGE_GROUP_STATE);
    Received received{};
    // It does not matter whether the wait begins before or after the change, since a change made
    // earlier is still queued. received is shared with the thread and may be read only after join.
    std::thread waiter([&] { received = next(port, noLimit); });
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Group, "Web Group", ClusterGroupOffline));
    waiter.join();
    EXPECT_EQ(received.status, static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(received.name, "Web Group");
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

TEST_F(NotificationTest, ClosingThePortEndsAWait) {
    HCHANGE port = openPort(CLUSTER_CHANGE_GROUP_STATE);
    Received received{};
    std::thread waiter([&] { received = next(port, noLimit); });
    EXPECT_TRUE(CloseClusterNotifyPort(port));
    waiter.join();
    EXPECT_EQ(received.status, static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseClusterNotifyPort(port));
    EXPECT_EQ(CreateClusterNotifyPort(port, cluster, CLUSTER_CHANGE_ALL, 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ClusterSimulation::closedHandleUseCount(), 3u) << "the wait, the second close and the registration";
}

TEST_F(NotificationTest, ClosingTheClusterHandleIsReportedOnce) {
    // A second handle, so that closing it leaves the fixture's own cluster handle open. openPort
    // would register on that one and is not used here.
    HCLUSTER other = OpenCluster(nullptr);
    HCHANGE port = CreateClusterNotifyPort(newPort, other, CLUSTER_CHANGE_ALL, 9);
    EXPECT_TRUE(CloseCluster(other));
    const Received closed = next(port);
    EXPECT_EQ(closed.change, static_cast<DWORD>(CLUSTER_CHANGE_HANDLE_CLOSE));
    EXPECT_EQ(closed.key, 9u);
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE1", ClusterNodePaused));
    // WAIT_TIMEOUT rather than ERROR_INVALID_HANDLE: the port outlives the cluster handle and only
    // its registration has ended.
    EXPECT_EQ(next(port).status, static_cast<DWORD>(WAIT_TIMEOUT)) << "the closed handle reports no more";
    EXPECT_TRUE(CloseClusterNotifyPort(port));
}

// What a test that stopped early leaves open is dropped for the next one.
TEST_F(NotificationTest, ClosingAllHandlesDropsEveryHandleAndEndsAWait) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    HCHANGE port = openPort(CLUSTER_CHANGE_GROUP_STATE);
    Received received{};
    std::thread waiter([&] { received = next(port, noLimit); });
    ClusterSimulation::closeAllHandles();
    waiter.join();
    EXPECT_EQ(received.status, static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ClusterSimulation::openHandleCount(), 0u);
    EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::NotifyPort), 0u);
    EXPECT_EQ(GetClusterGroupState(group, nullptr, nullptr), ClusterGroupStateUnknown);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(next(port).status, static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(OpenClusterNode(cluster, u"NODE1"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ClusterSimulation::closedHandleUseCount(), 0u) << "dropped handles were not closed by their caller";
    cluster = nullptr;  // already dropped
}

}  // namespace
