// The calls that change the cluster, carried out on the sample cluster.
#include "ClusterTestSupport.h"

#include <gmock/gmock.h>

using namespace clustertest;
using clustersim::ObjectKind;

namespace {

using Names = std::vector<std::string>;
// Typed as a DWORD, so comparisons with an answer need no cast as the other codes do.
constexpr DWORD success = ERROR_SUCCESS;

// A change as a port reports it: "group Web Group", "resource Web Disk".
std::string changeText(DWORD change, const std::string& name) {
    // A change without a case here is given by its number, so an unexpected report shows up in the
    // comparison instead of being lost.
    switch (change) {
        case CLUSTER_CHANGE_NODE_STATE: return "node " + name;
        case CLUSTER_CHANGE_GROUP_STATE: return "group " + name;
        case CLUSTER_CHANGE_RESOURCE_STATE: return "resource " + name;
        case CLUSTER_CHANGE_QUORUM_STATE: return "quorum " + name;
        case CLUSTER_CHANGE_GROUP_PROPERTY: return "group property " + name;
        case CLUSTER_CHANGE_RESOURCE_PROPERTY: return "resource property " + name;
        case CLUSTER_CHANGE_GROUP_ADDED: return "group added " + name;
        case CLUSTER_CHANGE_RESOURCE_ADDED: return "resource added " + name;
        default: return std::to_string(change) + " " + name;
    }
}

// The same change reported for each name, in order.
Names each(const std::string& kind, const Names& names) {
    // For "resource" and {"DB Disk", "DB Name"} the result is "resource DB Disk", "resource DB
    // Name".
    Names texts;
    for (const auto& name : names) texts.push_back(kind + " " + name);
    return texts;
}

// Keeps order and repeats. Both matter, because one object is reported again for each step of a
// change.
Names joined(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The helpers are public because the prepare functions of the state change table are free
// functions that call them on the fixture. Each helper opens its object by name and closes the
// handle again, so a test can look at the cluster between two calls without holding anything.
class ChangeTest : public ClusterTest {
public:
    void TearDown() override {
        // The port was created on the cluster handle, so it is closed before the base class does
        // its part. It is null in tests that never called watch().
        if (watcher != nullptr) {
            EXPECT_TRUE(CloseClusterNotifyPort(watcher));
        }
        ClusterTest::TearDown();
    }

    // Every change from now on is reported to the test.
    void watch() {
        // INVALID_HANDLE_VALUE asks for a new port instead of adding to an existing one. Closed
        // handles are left out of the filter because the helpers close one at nearly every step,
        // and those reports would bury the changes that a test compares.
        watcher = CreateClusterNotifyPort(static_cast<HCHANGE>(INVALID_HANDLE_VALUE), cluster,
                                          CLUSTER_CHANGE_ALL & ~CLUSTER_CHANGE_HANDLE_CLOSE, 0);
        ASSERT_NE(watcher, nullptr);
    }

    // What was reported since the last look, in order.
    Names seen() {
        Names texts;
        for (;;) {
            // The buffer length is set anew in each round because the call overwrites it with the
            // length of the name it returns.
            WCHAR name[64];
            DWORD length = 64;
            DWORD change = 0;
            // A timeout of 0 means no waiting, so the first answer other than success ends the
            // list. Reports read here are gone from the port, and the next call of seen() starts
            // after them.
            if (GetClusterNotify(watcher, nullptr, &change, name, &length, 0) != ERROR_SUCCESS) return texts;
            texts.push_back(changeText(change, ascii(name)));
        }
    }

    // Returns the group's state and, when owner is given, stores the name of the node it is on.
    int groupState(const char* name, std::string* owner = nullptr) {
        HGROUP group = OpenClusterGroup(cluster, u16(name).c_str());
        WCHAR node[32];
        // In: the room in the buffer, in characters. Out: the length of the node's name.
        DWORD length = 32;
        const int state = GetClusterGroupState(group, node, &length);
        if (owner != nullptr) *owner = ascii(node);
        EXPECT_TRUE(CloseClusterGroup(group));
        return state;
    }

    int resourceState(const char* name) {
        HRESOURCE resource = OpenClusterResource(cluster, u16(name).c_str());
        // The four nulls leave out the owner node and the group; only the state is wanted.
        const int state = GetClusterResourceState(resource, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(CloseClusterResource(resource));
        return state;
    }

    // Reads the recorded wish from the group's common properties, 1 for online and 0 for offline.
    // This is a stored property and need not match the state that groupState() gives.
    DWORD persistentState(const char* group) {
        HGROUP handle = OpenClusterGroup(cluster, u16(group).c_str());
        const auto list = parseList(controlOutput(ClusterGroupControl, handle, CLUSCTL_GROUP_GET_COMMON_PROPERTIES));
        EXPECT_TRUE(CloseClusterGroup(handle));
        return dwordOf(list.find("PersistentState")->values.at(0).data);
    }

    // Runs a group call with an optional destination node.
    template <class Call>
    DWORD onGroup(const char* group, Call callOn, const char* node = nullptr) {
        // Opens the group, and the node if one is named, and hands both to callOn. Without a node
        // callOn gets a null destination, which leaves the choice to the cluster. The status is
        // held until the handles are closed, so the cleanup cannot change the answer.
        HGROUP handle = OpenClusterGroup(cluster, u16(group).c_str());
        HNODE destination = node != nullptr ? OpenClusterNode(cluster, u16(node).c_str()) : nullptr;
        const DWORD status = callOn(handle, destination);
        // Without a node name nothing was opened, so there is nothing to close.
        if (destination != nullptr) {
            EXPECT_TRUE(CloseClusterNode(destination));
        }
        EXPECT_TRUE(CloseClusterGroup(handle));
        return status;
    }

    // The same for a resource. Here the node is not a destination but the possible owner that
    // callOn adds or removes; calls that need none ignore it.
    template <class Call>
    DWORD onResource(const char* resource, Call callOn, const char* node = nullptr) {
        HRESOURCE handle = OpenClusterResource(cluster, u16(resource).c_str());
        HNODE other = node != nullptr ? OpenClusterNode(cluster, u16(node).c_str()) : nullptr;
        const DWORD status = callOn(handle, other);
        if (other != nullptr) {
            EXPECT_TRUE(CloseClusterNode(other));
        }
        EXPECT_TRUE(CloseClusterResource(handle));
        return status;
    }

    // Stays null until watch() is called, which is how TearDown knows whether there is a port to
    // close.
    HCHANGE watcher = nullptr;

    Names possibleOwners(const char* resource) { return listed(resource, CLUSTER_RESOURCE_ENUM_NODES); }
    Names dependencies(const char* resource) { return listed(resource, CLUSTER_RESOURCE_ENUM_DEPENDS); }

    // The type chooses what is listed, owner nodes or dependencies. Names keep the order of the
    // enumeration, and tests rely on it to see where a new entry was placed.
    Names listed(const char* resource, DWORD type) {
        HRESOURCE handle = OpenClusterResource(cluster, u16(resource).c_str());
        HRESENUM enumeration = ClusterResourceOpenEnum(handle, type);
        const auto names = enumNames(ClusterResourceEnum, enumeration);
        EXPECT_EQ(ClusterResourceCloseEnum(enumeration), success);
        EXPECT_TRUE(CloseClusterResource(handle));
        return names;
    }

    // Both resources are opened by name, so a test may write a name in another case and still
    // reach the same object.
    DWORD addDependency(const char* resource, const char* dependency) {
        HRESOURCE handle = OpenClusterResource(cluster, u16(resource).c_str());
        HRESOURCE other = OpenClusterResource(cluster, u16(dependency).c_str());
        const DWORD status = AddClusterResourceDependency(handle, other);
        EXPECT_TRUE(CloseClusterResource(other));
        EXPECT_TRUE(CloseClusterResource(handle));
        return status;
    }
};

// The three calls are given one shape, so onGroup can take any of them. Going offline has no
// destination, so that one ignores its node.
const auto online = [](HGROUP group, HNODE node) { return OnlineClusterGroup(group, node); };
const auto offline = [](HGROUP group, HNODE) { return OfflineClusterGroup(group); };
const auto move = [](HGROUP group, HNODE node) { return MoveClusterGroup(group, node); };

// A state change through the API: its answer, every change reported, in
// order, and the states it leaves.
enum class Api { OnlineGroup, OfflineGroup, MoveGroup, OnlineResource, OfflineResource };

// One state to look at after the call. The flag group says whether name is a group or a resource,
// and so which set of state values state belongs to.
struct Settled {
    bool group;
    const char* name;
    int state;
};

// A row names the call, what it must answer and what it must leave behind. The field owner has a
// second role: where it is set, object has to be a group, and the test also checks the group's
// persistent state.
struct StateChange {
    const char* label;
    void (*prepare)(ChangeTest& test);  // before the watch starts; may be null
    Api call;
    const char* object;
    const char* destination;
    DWORD answer;
    Names reported;
    std::vector<Settled> after;
    const char* owner;  // of the group afterwards; null: not looked at
};

// GoogleTest finds this by its name and prints the label; without it a failure would show the raw
// bytes of the struct.
void PrintTo(const StateChange& change, std::ostream* os) { *os << change.label; }

// Dependents come before what they need: Web Content and Web Server go before Web Name and Web
// Disk, and Web Name before Web IP Address.
const Names webGroupDown{"Web Content", "Web Server", "Web Name", "Web IP Address", "Web Disk"};
// What is needed comes first. This is not the list above read backwards, which would begin with
// Web Disk and end with Web Content, so both orders are written out.
const Names webGroupUp{"Web IP Address", "Web Name", "Web Disk", "Web Content", "Web Server"};
const Names databaseUp{"DB Disk", "DB IP Address", "DB Name", "DB Server"};

// Declared here because the table takes the addresses of both functions before they are defined.
void takeWebGroupOffline(ChangeTest& test);
void makeDatabaseAddressUnfitForNode1(ChangeTest& test);

// A full change reports twice: the resources and the group as they turn pending, then again as
// they settle. Bringing up the Database Group gives 4 + 1 + 4 + 1 = 10 reports. Moving the running
// Web Group gives 12 for going down, 6 for the new owner (the group and its five resources) and 12
// for coming up, 30 in all. The row that moves the offline group shows those middle 6 alone. A
// refused call, or one with nothing to do, reports nothing.
const StateChange stateChanges[] = {
    {"OfflineGroupTakesDependentsDownFirst", nullptr, Api::OfflineGroup, "Web Group", nullptr, ERROR_IO_PENDING,
     joined({each("resource", webGroupDown), {"group Web Group"}, each("resource", webGroupDown),
             {"group Web Group"}}),
     {{true, "Web Group", ClusterGroupOffline}, {false, "Web Server", ClusterResourceOffline},
      {false, "Web IP Address", ClusterResourceOffline}},
     "NODE2"},
    {"OfflineGroupThatIsOfflineChangesNothing", nullptr, Api::OfflineGroup, "Database Group", nullptr,
     ERROR_SUCCESS, {}, {{true, "Database Group", ClusterGroupOffline}}, "NODE1"},
    {"OnlineGroupBringsProvidersUpFirst", nullptr, Api::OnlineGroup, "Database Group", nullptr, ERROR_IO_PENDING,
     joined({each("resource", databaseUp), {"group Database Group"}, each("resource", databaseUp),
             {"group Database Group"}}),
     {{true, "Database Group", ClusterGroupOnline}, {false, "DB Server", ClusterResourceOnline}}, "NODE1"},
    {"OnlineGroupThatIsOnlineChangesNothing", nullptr, Api::OnlineGroup, "Web Group", nullptr, ERROR_SUCCESS, {},
     {{true, "Web Group", ClusterGroupOnline}}, "NODE2"},
    {"MoveTakesTheGroupDownAndBringsItUpOnTheNextPreferredNode", nullptr, Api::MoveGroup, "Web Group", nullptr,
     ERROR_IO_PENDING,
     joined({each("resource", webGroupDown), {"group Web Group"}, each("resource", webGroupDown),
             {"group Web Group", "group Web Group"}, each("resource", webGroupUp), each("resource", webGroupUp),
             {"group Web Group"}, each("resource", webGroupUp), {"group Web Group"}}),
     {{true, "Web Group", ClusterGroupOnline}, {false, "Web Content", ClusterResourceOnline}}, "NODE1"},
    {"MoveOfAnOfflineGroupOnlyChangesItsOwner", takeWebGroupOffline, Api::MoveGroup, "Web Group", "NODE1",
     ERROR_SUCCESS, joined({{"group Web Group"}, each("resource", webGroupUp)}),
     {{true, "Web Group", ClusterGroupOffline}, {false, "Web Server", ClusterResourceOffline}}, "NODE1"},
    {"OnlineResourceBringsWhatItNeedsFirst", takeWebGroupOffline, Api::OnlineResource, "Web Server", nullptr,
     ERROR_IO_PENDING,
     joined({each("resource", {"Web IP Address", "Web Name", "Web Disk", "Web Server"}), {"group Web Group"},
             each("resource", {"Web IP Address", "Web Name", "Web Disk", "Web Server"}), {"group Web Group"}}),
     {{true, "Web Group", ClusterGroupPartialOnline}, {false, "Web Server", ClusterResourceOnline},
      {false, "Web Content", ClusterResourceOffline}},
     nullptr},
    {"OnlineResourceThatIsOnlineChangesNothing", nullptr, Api::OnlineResource, "Web Server", nullptr, ERROR_SUCCESS,
     {}, {{false, "Web Server", ClusterResourceOnline}}, nullptr},
    {"OnlineResourceIsRefusedWholeWhenAProviderCannotRunThere", makeDatabaseAddressUnfitForNode1,
     Api::OnlineResource, "DB Name", nullptr, ERROR_NODE_CANT_HOST_RESOURCE, {},
     {{false, "DB IP Address", ClusterResourceOffline}, {false, "DB Name", ClusterResourceOffline}}, nullptr},
    {"OfflineResourceTakesItsDependentsDownFirst", nullptr, Api::OfflineResource, "Web Disk", nullptr,
     ERROR_IO_PENDING,
     joined({each("resource", {"Web Content", "Web Server", "Web Disk"}), {"group Web Group"},
             each("resource", {"Web Content", "Web Server", "Web Disk"}), {"group Web Group"}}),
     {{true, "Web Group", ClusterGroupPartialOnline}, {false, "Web Name", ClusterResourceOnline},
      {false, "Web Server", ClusterResourceOffline}},
     nullptr},
    {"QuorumResourceDoesNotGoOffline", nullptr, Api::OfflineResource, "Disk Q:", nullptr, ERROR_QUORUM_RESOURCE, {},
     {{false, "Disk Q:", ClusterResourceOnline}}, nullptr},
    {"GroupOfTheQuorumDoesNotGoOffline", nullptr, Api::OfflineGroup, "Cluster Group", nullptr, ERROR_QUORUM_RESOURCE,
     {}, {{true, "Cluster Group", ClusterGroupOnline}, {false, "Cluster Name", ClusterResourceOnline}}, nullptr},
};

// Runs one row of stateChanges for each test, with the fixture's helpers at hand.
class StateChangeTest : public ChangeTest, public ::testing::WithParamInterface<StateChange> {
protected:
    // Turns the row's Api value into the call on the row's object. The resource calls take no
    // destination, so it is not passed on for them.
    DWORD run(const StateChange& change) {
        switch (change.call) {
            case Api::OnlineGroup: return onGroup(change.object, online, change.destination);
            case Api::OfflineGroup: return onGroup(change.object, offline, change.destination);
            case Api::MoveGroup: return onGroup(change.object, move, change.destination);
            case Api::OnlineResource:
                return onResource(change.object, [](HRESOURCE r, HNODE) { return OnlineClusterResource(r); });
            case Api::OfflineResource:
                return onResource(change.object, [](HRESOURCE r, HNODE) { return OfflineClusterResource(r); });
        }
        // Reached only for a value outside the enum. No row expects this code, so the comparison
        // of the answer would fail.
        return ERROR_INVALID_FUNCTION;
    }
};

// Leaves the Web Group and its five resources offline on NODE2. The rows that use it then start
// from a group that is down, and as the watch has not begun, these reports are not among those
// compared.
void takeWebGroupOffline(ChangeTest& test) {
    ASSERT_EQ(test.onGroup("Web Group", offline), static_cast<DWORD>(ERROR_IO_PENDING));
}

// The Database Group is on NODE1, and DB Name needs DB IP Address. With NODE1 taken off the
// address's possible owners, DB Name could still run there itself but what it needs could not.
void makeDatabaseAddressUnfitForNode1(ChangeTest& test) {
    const auto remove = [](HRESOURCE r, HNODE n) { return RemoveClusterResourceNode(r, n); };
    ASSERT_EQ(test.onResource("DB IP Address", remove, "NODE1"), success);
}

TEST_P(StateChangeTest, PassesThroughPendingStatesAndSettles) {
    const StateChange& change = GetParam();
    // Comes before the readings below, so that "before" means the state the row's call really
    // starts from.
    if (change.prepare != nullptr) change.prepare(*this);
    std::string ownerBefore;
    // Rows without an owner may name a resource as their object, and opening it as a group would
    // make no sense, so the group is read only where an owner is given.
    const int groupBefore = change.owner != nullptr ? groupState(change.object, &ownerBefore) : 0;
    const DWORD persistentBefore = change.owner != nullptr ? persistentState(change.object) : 0;
    // Started last, right before the call, so the port holds the reports of that call alone.
    watch();
    EXPECT_EQ(run(change), change.answer);
    EXPECT_EQ(seen(), change.reported);
    for (const Settled& settled : change.after) {
        EXPECT_EQ(settled.group ? groupState(settled.name) : resourceState(settled.name), settled.state)
            << settled.name;
    }
    // The rest looks at the object as a group.
    if (change.owner == nullptr) return;
    std::string owner;
    const int groupAfter = groupState(change.object, &owner);
    EXPECT_EQ(owner, change.owner);
    // Online and offline record the group's wish; a move leaves it as it was.
    const bool wished = change.call != Api::MoveGroup && groupAfter != groupBefore;
    // Web Group going from online to offline records 0 and Database Group coming online records 1.
    // A call that finds the group already in the wanted state, or a move, must leave the earlier
    // value. The move of the running Web Group passes through offline on its way and still may not
    // record it.
    const DWORD expected = wished ? (groupAfter == ClusterGroupOnline ? 1u : 0u) : persistentBefore;
    EXPECT_EQ(persistentState(change.object), expected);
}

// The label becomes part of the test's name, so it has to be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Calls, StateChangeTest, ::testing::ValuesIn(stateChanges),
                         [](const ::testing::TestParamInfo<StateChange>& change) {
                             return std::string(change.param.label);
                         });

TEST_F(ChangeTest, OnlineGroupMayBeSentToAnotherNode) {
    std::string owner;
    // The Web Group is already online on NODE2. Naming another node still moves it, and the answer
    // here is plain success, not the pending code.
    EXPECT_EQ(onGroup("Web Group", online, "NODE1"), success);
    EXPECT_EQ(groupState("Web Group", &owner), ClusterGroupOnline);
    EXPECT_EQ(owner, "NODE1");
}

TEST_F(ChangeTest, PersistentStateOfAResourceFollowsItsCalls) {
    // Reads the wish recorded for a resource, as persistentState() does for a group.
    const auto resourcePersistentState = [this](const char* name) {
        HRESOURCE handle = OpenClusterResource(cluster, u16(name).c_str());
        const auto list =
            parseList(controlOutput(ClusterResourceControl, handle, CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES));
        EXPECT_TRUE(CloseClusterResource(handle));
        return dwordOf(list.find("PersistentState")->values.at(0).data);
    };
    // Taking Web Disk down also takes down Web Server and Web Content, which depend on it, and the
    // value 0 has to be recorded for those as well as for the resource named in the call.
    EXPECT_EQ(onResource("Web Disk", [](HRESOURCE r, HNODE) { return OfflineClusterResource(r); }),
              static_cast<DWORD>(ERROR_IO_PENDING));
    EXPECT_EQ(resourcePersistentState("Web Server"), 0u) << "a dependent taken down is recorded too";
    // Brings Web Disk back up as something Web Server needs, so its record turns to 1. Web Content
    // depends on Web Disk but nothing here needs it, so it stays down and keeps its 0.
    EXPECT_EQ(onResource("Web Server", [](HRESOURCE r, HNODE) { return OnlineClusterResource(r); }),
              static_cast<DWORD>(ERROR_IO_PENDING));
    EXPECT_EQ(resourcePersistentState("Web Disk"), 1u);
    EXPECT_EQ(resourcePersistentState("Web Content"), 0u);
}

TEST_F(ChangeTest, GroupGoesOnlyWhereEveryResourceMayRun) {
    // The call is refused for the group as a whole, before any of its resources is started.
    EXPECT_EQ(onGroup("Database Group", online, "NODE2"), static_cast<DWORD>(ERROR_NODE_CANT_HOST_RESOURCE));
    EXPECT_EQ(groupState("Database Group"), ClusterGroupOffline) << "a refused call changes nothing";
}

// Where a move cannot go, and why.
struct MoveCase {
    // Also the name of the test, so it has to be unique.
    const char* label;
    // Given to NODE2 before the move; NODE1, where the group is, stays as it was.
    int node2State;
    // Null lets the cluster choose the node.
    const char* destination;
    DWORD expected;
};

// Tries to move the Cluster Group away from NODE1 while NODE2 cannot take it.
class MoveRefusal : public ChangeTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveRefusal, NamesTheReason) {
    // The sample has two nodes and the group is on NODE1, so NODE2 is the one place it could go.
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE2", GetParam().node2State));
    EXPECT_EQ(onGroup("Cluster Group", move, GetParam().destination), GetParam().expected);
    std::string owner;
    // Only the owner is wanted, so the state that is returned is dropped.
    groupState("Cluster Group", &owner);
    EXPECT_EQ(owner, "NODE1");
}

// The code depends on who chose the node. A named node that is down is refused as down; with no
// name the same state means that no node is left to choose.
INSTANTIATE_TEST_SUITE_P(
    Nodes, MoveRefusal,
    ::testing::Values(MoveCase{"Paused", ClusterNodePaused, "NODE2", ERROR_CLUSTER_NODE_PAUSED},
                      MoveCase{"Down", ClusterNodeDown, "NODE2", ERROR_CLUSTER_NODE_DOWN},
                      MoveCase{"NoOtherNodeUp", ClusterNodeDown, nullptr, ERROR_HOST_NODE_NOT_AVAILABLE}),
    [](const ::testing::TestParamInfo<MoveCase>& moveCase) { return std::string(moveCase.param.label); });

// A node pauses at once and moves none of its groups; pausing it again
// changes nothing, resuming a node that is not paused is refused.
TEST_F(ChangeTest, PauseAndResumeNode) {
    HNODE node = OpenClusterNode(cluster, u"NODE1");
    watch();
    EXPECT_EQ(PauseClusterNode(node), success);
    EXPECT_EQ(GetClusterNodeState(node), ClusterNodePaused);
    EXPECT_EQ(PauseClusterNode(node), success);
    // One report for two pauses, because the second found the node paused already. Reading it
    // empties the port, so the next list begins with the resume.
    EXPECT_EQ(seen(), Names{"node NODE1"});
    std::string owner;
    EXPECT_EQ(groupState("Cluster Group", &owner), ClusterGroupOnline);
    EXPECT_EQ(owner, "NODE1");
    EXPECT_EQ(ResumeClusterNode(node), success);
    EXPECT_EQ(GetClusterNodeState(node), ClusterNodeUp);
    EXPECT_EQ(ResumeClusterNode(node), static_cast<DWORD>(ERROR_CLUSTER_NODE_NOT_PAUSED));
    EXPECT_EQ(seen(), Names{"node NODE1"});
    // A state set by the test is reported like one set through a call, and that is the single
    // report the last check expects. The two refused calls after it must add none.
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE1", ClusterNodeDown));
    EXPECT_EQ(PauseClusterNode(node), static_cast<DWORD>(ERROR_CLUSTER_NODE_DOWN));
    // A node that is down counts as not paused, so resuming it gets the same refusal as resuming
    // one that is up.
    EXPECT_EQ(ResumeClusterNode(node), static_cast<DWORD>(ERROR_CLUSTER_NODE_NOT_PAUSED));
    EXPECT_EQ(seen(), Names{"node NODE1"}) << "only the state set by the test";
    EXPECT_TRUE(CloseClusterNode(node));
}

// A paused node takes no group that the cluster places.
TEST_F(ChangeTest, MoveWithoutDestinationPassesOverAPausedNode) {
    // The Web Group is on NODE2, so with NODE1 paused no node is left to take it. The refusal has
    // to come before the group is taken down, which the state and owner below confirm.
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE1", ClusterNodePaused));
    EXPECT_EQ(onGroup("Web Group", move), static_cast<DWORD>(ERROR_HOST_NODE_NOT_AVAILABLE));
    std::string owner;
    EXPECT_EQ(groupState("Web Group", &owner), ClusterGroupOnline);
    EXPECT_EQ(owner, "NODE2");
}

TEST_F(ChangeTest, CreatedGroupStartsOfflineAndEmpty) {
    watch();
    HGROUP group = CreateClusterGroup(cluster, u"New Group");
    ASSERT_NE(group, nullptr);
    WCHAR owner[16];
    DWORD length = 16;
    EXPECT_EQ(GetClusterGroupState(group, owner, &length), ClusterGroupOffline);
    // The caller names no node; the cluster places the new group on NODE1.
    EXPECT_EQ(std::u16string(owner), u"NODE1");
    EXPECT_EQ(persistentState("New Group"), 0u);
    HGROUPENUM members = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_ALL);
    EXPECT_EQ(ClusterGroupGetEnumCount(members), 0u);
    EXPECT_EQ(ClusterGroupCloseEnum(members), success);
    HCLUSENUM groups = ClusterOpenEnum(cluster, CLUSTER_ENUM_GROUP);
    // A new group is listed after those that exist already.
    EXPECT_EQ(enumNames(ClusterEnum, groups).back(), "New Group");
    EXPECT_EQ(ClusterCloseEnum(groups), success);
    // Differs from the existing name only in case, which still makes it a duplicate.
    EXPECT_EQ(CreateClusterGroup(cluster, u"new group"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OBJECT_ALREADY_EXISTS));
    EXPECT_EQ(CreateClusterGroup(cluster, u""), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CreateClusterGroup(cluster, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // One creation and three refusals leave a single report.
    EXPECT_EQ(seen(), Names{"group added New Group"});
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ChangeTest, NoGroupIsCreatedWhenNoNodeIsLeft) {
    // A group always has an owner node, so with both nodes of the sample gone there is nowhere to
    // put a new one.
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Node, "NODE1"));
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Node, "NODE2"));
    EXPECT_EQ(CreateClusterGroup(cluster, u"New Group"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOST_NODE_NOT_AVAILABLE));
}

TEST_F(ChangeTest, PreferredOwnersAreSetInOrder) {
    HGROUP group = OpenClusterGroup(cluster, u"Database Group");
    // Listed in the reverse of their numbers, so an order kept by the call can be told from a
    // sorted one.
    HNODE nodes[] = {OpenClusterNode(cluster, u"NODE2"), OpenClusterNode(cluster, u"NODE1")};
    watch();
    EXPECT_EQ(SetClusterGroupNodeList(group, 2, nodes), success);
    HGROUPENUM preferred = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_NODES);
    EXPECT_EQ(enumNames(ClusterGroupEnum, preferred), (Names{"NODE2", "NODE1"}));
    EXPECT_EQ(ClusterGroupCloseEnum(preferred), success);
    // The same node twice in one list is refused as a whole.
    HNODE twice[] = {nodes[0], nodes[0]};
    EXPECT_EQ(SetClusterGroupNodeList(group, 2, twice), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // This is an open handle, but of a group, so the call has to check the kind of a handle and
    // not merely that it is known.
    HNODE closed[] = {reinterpret_cast<HNODE>(group)};
    EXPECT_EQ(SetClusterGroupNodeList(group, 1, closed), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A count of 0 with no array clears the list; it is a change like any other and is reported.
    EXPECT_EQ(SetClusterGroupNodeList(group, 0, nullptr), success);
    preferred = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_NODES);
    EXPECT_EQ(ClusterGroupGetEnumCount(preferred), 0u);
    EXPECT_EQ(ClusterGroupCloseEnum(preferred), success);
    // The two entries stand for the list that was set and the list that was cleared.
    EXPECT_EQ(seen(), each("group property", {"Database Group", "Database Group"})) << "refusals report nothing";
    for (HNODE node : nodes) EXPECT_TRUE(CloseClusterNode(node));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ChangeTest, CreatedResourceStartsOfflineOnEveryNode) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    watch();
    HRESOURCE resource = CreateClusterResource(group, u"Web Job", u"Generic Application", 0);
    ASSERT_NE(resource, nullptr);
    // Only looks for the one report, because adding an offline resource to a running group also
    // makes the group partially online, as checked below. Reading the port here empties it for the
    // check at the end.
    EXPECT_THAT(seen(), ::testing::Contains("resource added Web Job"));
    EXPECT_EQ(GetClusterResourceState(resource, nullptr, nullptr, nullptr, nullptr), ClusterResourceOffline);
    // Nobody was named as an owner, so a new resource may run on both nodes.
    EXPECT_EQ(possibleOwners("Web Job"), (Names{"NODE1", "NODE2"}));
    EXPECT_EQ(textOf(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_RESOURCE_TYPE)),
              u"Generic Application");
    EXPECT_EQ(groupState("Web Group"), ClusterGroupPartialOnline);
    EXPECT_EQ(CreateClusterResource(group, u"Web Job", u"Generic Application", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OBJECT_ALREADY_EXISTS));
    EXPECT_EQ(CreateClusterResource(group, u"web job", u"Generic Service", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OBJECT_ALREADY_EXISTS)) << "names are unique in any case";
    EXPECT_EQ(CreateClusterResource(group, u"Other Job", u"No Such Type", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLUSTER_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_EQ(CreateClusterResource(group, u"Other Job", u"Generic Application", 2), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << "no such monitor";
    EXPECT_EQ(CreateClusterResource(group, u"", u"Generic Application", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    // The reports of the successful creation were read above, so whatever came now would be from
    // one of the five refused calls.
    EXPECT_THAT(seen(), ::testing::IsEmpty()) << "a refused creation reports nothing";
    EXPECT_TRUE(CloseClusterResource(resource));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ChangeTest, PossibleOwnersAreAddedAndRemoved) {
    const auto remove = [](HRESOURCE r, HNODE n) { return RemoveClusterResourceNode(r, n); };
    const auto add = [](HRESOURCE r, HNODE n) { return AddClusterResourceNode(r, n); };
    watch();
    EXPECT_EQ(onResource("Web Server", remove, "NODE1"), success);
    EXPECT_EQ(possibleOwners("Web Server"), (Names{"NODE2"}));
    // The node exists in the cluster, but it is no longer among this resource's possible owners,
    // and it is that list the code speaks of.
    EXPECT_EQ(onResource("Web Server", remove, "NODE1"), static_cast<DWORD>(ERROR_CLUSTER_NODE_NOT_FOUND));
    EXPECT_EQ(onResource("Web Server", add, "NODE1"), success);
    // A node that is added goes to the end of the list. NODE1 stood first before it was removed
    // and comes back second.
    EXPECT_EQ(possibleOwners("Web Server"), (Names{"NODE2", "NODE1"}));
    EXPECT_EQ(onResource("Web Server", add, "NODE1"), static_cast<DWORD>(ERROR_OBJECT_ALREADY_EXISTS));
    // One removal and one addition succeeded; the two refused calls add nothing.
    EXPECT_EQ(seen(), each("resource property", {"Web Server", "Web Server"})) << "refusals report nothing";
}

TEST_F(ChangeTest, DependencyIsAdded) {
    watch();
    // The name is given in another case; the list below shows it as the cluster stores it.
    EXPECT_EQ(addDependency("Web IP Address", "web disk"), success);
    EXPECT_EQ(dependencies("Web IP Address"), (Names{"Web Disk"}));
    // Web Content has two dependencies already, so this shows that a new one joins them and
    // replaces none.
    EXPECT_EQ(addDependency("Web Content", "Web Server"), success);
    EXPECT_EQ(dependencies("Web Content"), (Names{"Web Name", "Web Disk", "Web Server"})) << "added last";
    EXPECT_EQ(seen(), each("resource property", {"Web IP Address", "Web Content"}));
}

// In the sample's Web Group, Web Server depends on Web Name and Web Disk, and
// Web Name on Web IP Address.
struct RefusedDependency {
    // Also the name of the test, so it has to be unique.
    const char* label;
    // The resource that would come to need the dependency.
    const char* resource;
    const char* dependency;
    DWORD expected;
};

// A circle is looked for along the whole chain. If Web IP Address were to need Web Server, then
// Web Server needs Web Name, which needs Web IP Address again. The same row in other letter case
// guards against comparing names as they are typed. Disk Q: belongs to another group than Web
// Server, and a dependency may not leave its group.
const RefusedDependency refusedDependencies[] = {
    {"OnItself", "Web Disk", "Web Disk", ERROR_CIRCULAR_DEPENDENCY},
    {"OnWhatDependsOnIt", "Web Name", "Web Server", ERROR_CIRCULAR_DEPENDENCY},
    {"OnWhatDependsOnItThroughAnother", "Web IP Address", "Web Server", ERROR_CIRCULAR_DEPENDENCY},
    {"OnWhatDependsOnItInOtherCase", "web ip address", "WEB SERVER", ERROR_CIRCULAR_DEPENDENCY},
    {"Twice", "Web Server", "Web Name", ERROR_DEPENDENCY_ALREADY_EXISTS},
    {"InAnotherGroup", "Web Server", "Disk Q:", ERROR_INVALID_PARAMETER},
};

// Runs one row of refusedDependencies for each test.
class RefusedDependencyTest : public ChangeTest, public ::testing::WithParamInterface<RefusedDependency> {};

TEST_P(RefusedDependencyTest, ChangesAndReportsNothing) {
    const RefusedDependency& row = GetParam();
    // Read before the watch and compared after the call, so a dependency that was added in spite
    // of the error code would be found.
    const Names before = dependencies(row.resource);
    watch();
    EXPECT_EQ(addDependency(row.resource, row.dependency), row.expected);
    EXPECT_EQ(dependencies(row.resource), before);
    EXPECT_THAT(seen(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dependencies, RefusedDependencyTest, ::testing::ValuesIn(refusedDependencies),
                         [](const ::testing::TestParamInfo<RefusedDependency>& row) {
                             return std::string(row.param.label);
                         });

TEST_F(ChangeTest, DependencyNeedsTwoLiveResourceHandles) {
    HRESOURCE server = OpenClusterResource(cluster, u"Web Server");
    HRESOURCE closed = OpenClusterResource(cluster, u"Web Disk");
    // Leaves a handle value that was good once and no longer stands for anything.
    ASSERT_TRUE(CloseClusterResource(closed));
    HRESOURCE deleted = OpenClusterResource(cluster, u"Web Content");
    // Here the handle stays open while its resource goes away. The handle itself is still
    // accepted, so the answer is that the resource is not available, not that the handle is
    // invalid.
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Resource, "Web Content"));
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    EXPECT_EQ(AddClusterResourceDependency(server, nullptr), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(AddClusterResourceDependency(server, closed), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // An open handle of the wrong kind is refused just like a closed one.
    EXPECT_EQ(AddClusterResourceDependency(server, reinterpret_cast<HRESOURCE>(group)),
              static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(AddClusterResourceDependency(server, deleted), static_cast<DWORD>(ERROR_RESOURCE_NOT_AVAILABLE));
    // The deleted resource is tried in both places, as the dependency above and as the dependent
    // here.
    EXPECT_EQ(AddClusterResourceDependency(deleted, server), static_cast<DWORD>(ERROR_RESOURCE_NOT_AVAILABLE));
    // None of the five refused calls may have touched the list.
    EXPECT_EQ(dependencies("Web Server"), (Names{"Web Name", "Web Disk"}));
    EXPECT_TRUE(CloseClusterGroup(group));
    // A handle has to be closed even when its object is gone, and closing it still succeeds.
    EXPECT_TRUE(CloseClusterResource(deleted));
    EXPECT_TRUE(CloseClusterResource(server));
}

// The list that the group creation writes: three DWORD properties, 180 bytes.
std::vector<uint8_t> groupCreationList() {
    // The calls are chained on a temporary writer, and bytes() hands over the finished list.
    return ListWriter()
        .dword("FailoverThreshold", 0)
        .dword("FailoverPeriod", 1193)
        .dword("AutoFailbackType", 0)
        .bytes();
}

TEST_F(ChangeTest, CommonPropertiesAreSet) {
    std::vector<uint8_t> list = groupCreationList();
    // The list is a 4-byte count and three entries. An entry takes 8 bytes of name header, the
    // name, 12 bytes of value and 4 of end mark. The names, in UTF-16 with their NUL and padded to
    // a multiple of 4, take 36, 32 and 36 bytes, so the size is 4 + 3 * 24 + 104 = 180.
    ASSERT_EQ(list.size(), 180u);
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    watch();
    EXPECT_EQ(
        ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_SET_COMMON_PROPERTIES, list.data(), 180, nullptr, 0, nullptr),
        success);
    // Three properties set by one list give one report, not three.
    EXPECT_EQ(seen(), Names{"group property Web Group"});
    const auto read = parseList(controlOutput(ClusterGroupControl, group, CLUSCTL_GROUP_GET_COMMON_PROPERTIES));
    EXPECT_EQ(dwordOf(read.find("FailoverThreshold")->values[0].data), 0u);
    EXPECT_EQ(dwordOf(read.find("FailoverPeriod")->values[0].data), 1193u);
    EXPECT_EQ(dwordOf(read.find("AutoFailbackType")->values[0].data), 0u);
    // The values are replaced where they stand; none of the three moved to the front of the list.
    EXPECT_EQ(read.properties[0].name, u"Name") << "properties keep their places";
    EXPECT_TRUE(CloseClusterGroup(group));
}

// Lists that the common properties refuse whole.
struct RefusedList {
    // Also the name of the test, so it has to be unique.
    const char* label;
    // The raw bytes handed to the call; they may be malformed on purpose.
    std::vector<uint8_t> list;
    DWORD expected;
};

// Sends one bad list to Web Server and compares all its common properties before and after.
class RefusedCommonList : public ChangeTest, public ::testing::WithParamInterface<RefusedList> {};

TEST_P(RefusedCommonList, ChangesNothing) {
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    // Taken as a whole list, so a change to any common property shows, not only to those the bad
    // list names.
    const auto before = controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES);
    // A copy, because the parameter is const and the call takes a pointer to data that may be
    // written.
    std::vector<uint8_t> list = GetParam().list;
    watch();
    EXPECT_EQ(ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_SET_COMMON_PROPERTIES, list.data(),
                                     static_cast<DWORD>(list.size()), nullptr, 0, nullptr),
              GetParam().expected);
    EXPECT_EQ(seen(), Names{});
    EXPECT_EQ(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES), before);
    EXPECT_TRUE(CloseClusterResource(resource));
}

// Drops the last cut bytes. The cut must not be larger than the list, or the unsigned size would
// wrap round.
std::vector<uint8_t> truncated(std::vector<uint8_t> list, std::size_t cut) {
    list.resize(list.size() - cut);
    return list;
}

// The count is the first field of the list, stored low byte first, so changing one byte is enough
// for counts up to 255. The list must not be empty.
std::vector<uint8_t> withCount(std::vector<uint8_t> list, uint8_t count) {
    list[0] = count;
    return list;
}

// A list that can be read but names something that may not be set is an invalid parameter; one
// whose form is broken is invalid data. The unknown property comes after a good one, so the call
// must check the whole list before it sets anything. Cutting 8 bytes removes the end mark and the
// 4 bytes of the value, whose header still promises them. A count of 2 claims a second entry that
// is not there.
INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedCommonList,
    ::testing::Values(
        RefusedList{"UnknownProperty", ListWriter().dword("RestartAction", 0).dword("NoSuchThing", 1).bytes(),
                    ERROR_INVALID_PARAMETER},
        RefusedList{"ReadOnlyProperty", ListWriter().sz("Type", "Other").bytes(), ERROR_INVALID_PARAMETER},
        RefusedList{"OtherSyntax", ListWriter().sz("RestartAction", "0").bytes(), ERROR_INVALID_PARAMETER},
        RefusedList{"EntryPastTheEnd", truncated(ListWriter().dword("RestartAction", 0).bytes(), 8),
                    ERROR_INVALID_DATA},
        RefusedList{"CountTooHigh", withCount(ListWriter().dword("RestartAction", 0).bytes(), 2), ERROR_INVALID_DATA},
        RefusedList{"NothingAtAll", {}, ERROR_INVALID_DATA}),
    [](const ::testing::TestParamInfo<RefusedList>& refused) { return std::string(refused.param.label); });

// The private list that resource creation writes, and one more property.
std::vector<uint8_t> servicePrivateList() {
    // The service name comes last here although the resource has that property already. The test
    // uses this to tell replacing in place from appending.
    return ListWriter()
        .sz("CommandLine", "job.exe")
        .sz("CurrentDirectory", "")
        .dword("InteractWithDesktop", 0xFFFFFFFF)
        .sz("ServiceName", "Other")
        .bytes();
}

// Takes the list by value because the call wants a pointer to data that may be written, and its
// callers pass temporaries or a const parameter.
DWORD setPrivate(HRESOURCE resource, std::vector<uint8_t> list) {
    return ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_SET_PRIVATE_PROPERTIES, list.data(),
                                  static_cast<DWORD>(list.size()), nullptr, 0, nullptr);
}

TEST_F(ChangeTest, PrivatePropertiesAreAddedOrReplaced) {
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    // An online resource would answer ERROR_RESOURCE_PROPERTIES_STORED instead of success. The
    // state is set before the watch starts, so it is not among the reports.
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Resource, "Web Server", ClusterResourceOffline));
    watch();
    EXPECT_EQ(setPrivate(resource, servicePrivateList()), success);
    EXPECT_EQ(seen(), Names{"resource property Web Server"});
    const auto read =
        parseList(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES));
    EXPECT_EQ(textOf(read.find("CommandLine")->values[0].data), u"job.exe");
    // An empty string is stored as a value; it does not remove the property.
    EXPECT_EQ(textOf(read.find("CurrentDirectory")->values[0].data), u"");
    EXPECT_EQ(dwordOf(read.find("InteractWithDesktop")->values[0].data), 0xFFFFFFFFu);
    EXPECT_EQ(textOf(read.find("ServiceName")->values[0].data), u"Other");
    // It was the fourth entry of the list that was written and is read back first, where it stood
    // before.
    EXPECT_EQ(read.properties[0].name, u"ServiceName") << "a replaced property keeps its place";
    EXPECT_TRUE(CloseClusterResource(resource));
}

// A running resource keeps the new values for its next start, and says so.
TEST_F(ChangeTest, PrivatePropertiesOfARunningResourceAreStoredForItsNextOnline) {
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    watch();
    // Not ERROR_SUCCESS, and yet nothing was refused: the report and the value read back below
    // show that the list was taken.
    EXPECT_EQ(setPrivate(resource, servicePrivateList()), static_cast<DWORD>(ERROR_RESOURCE_PROPERTIES_STORED));
    EXPECT_EQ(seen(), Names{"resource property Web Server"});
    const auto read =
        parseList(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES));
    EXPECT_EQ(textOf(read.find("ServiceName")->values[0].data), u"Other");
    EXPECT_TRUE(CloseClusterResource(resource));
}

// Private lists refused whole: a property that exists keeps its access and syntax.
struct RefusedPrivate {
    // Also the name of the test, so it has to be unique.
    const char* label;
    std::vector<uint8_t> list;
};

// Sends lists with one forbidden entry to DB Server, which the test first gives a read-only
// property.
class RefusedPrivateList : public ChangeTest, public ::testing::WithParamInterface<RefusedPrivate> {};

TEST_P(RefusedPrivateList, ChangesNothing) {
    // The property has to exist before the call. A private property with an unknown name is simply
    // added, so without this step "Serial" would not be refused.
    clustersim::PropertyDescription serial = clustersim::PropertyDescription::sz("Serial", "A1");
    serial.readOnly = true;
    ASSERT_TRUE(ClusterSimulation::setProperty(ObjectKind::Resource, "DB Server", serial, true));
    HRESOURCE resource = OpenClusterResource(cluster, u"DB Server");
    // Read-only properties are listed under a control code of their own, so two readings are
    // needed to cover all the private ones.
    const auto before = controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES);
    const auto readOnlyBefore =
        controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_RO_PRIVATE_PROPERTIES);
    watch();
    EXPECT_EQ(setPrivate(resource, GetParam().list), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(seen(), Names{});
    EXPECT_EQ(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES), before);
    EXPECT_EQ(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_RO_PRIVATE_PROPERTIES),
              readOnlyBefore);
    EXPECT_TRUE(CloseClusterResource(resource));
}

// Both lists begin with an entry that could be set. If the call applied entries one by one,
// CommandLine would have changed before the refusal, and the comparison of the lists would show
// it.
INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedPrivateList,
    ::testing::Values(RefusedPrivate{"ReadOnlyProperty", ListWriter().sz("CommandLine", "x").sz("Serial", "B2").bytes()},
                      RefusedPrivate{"OtherSyntax", ListWriter().sz("CommandLine", "x").sz("InteractWithDesktop", "1")
                                                        .bytes()}),
    [](const ::testing::TestParamInfo<RefusedPrivate>& refused) { return std::string(refused.param.label); });

TEST_F(ChangeTest, ChangeThroughAHandleOfADeletedObjectIsNotAvailable) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    // The group goes away while its handle stays open. Calls through the handle must then say that
    // the group is not available, and that holds for creating a resource in it as well.
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Group, "Web Group"));
    EXPECT_EQ(OnlineClusterGroup(group, nullptr), static_cast<DWORD>(ERROR_GROUP_NOT_AVAILABLE));
    EXPECT_EQ(CreateClusterResource(group, u"X", u"Generic Service", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GROUP_NOT_AVAILABLE));
    EXPECT_TRUE(CloseClusterGroup(group));
}

// The calls that start a state change, which a real cluster may answer with
// ERROR_IO_PENDING while it finishes the change in the background.
struct StartedChange {
    // Serves both as the name under which the call is armed with an error code and as the name of
    // the test, so it has to match the function exactly.
    const char* function;
    // Decides how the object is opened and closed and which state is read for it.
    ObjectKind kind;
    const char* object;
    int startState;  // set before the call; -1 keeps the sample's
    // The handle is untyped so that one table can hold group, resource and node calls. Each entry
    // casts it back to its own kind, which must agree with the field kind.
    DWORD (*call)(void* handle, HNODE destination);
    // Null where the call takes no node.
    const char* destination;
    // A value from the state enumeration that belongs to kind.
    int newState;
    const char* newOwner;  // for groups: the owner afterwards
    DWORD notifyFilter;    // the state change reported for the object
};

void PrintTo(const StartedChange& change, std::ostream* os) { *os << change.function; }

// Each call has to have something to change, or there would be no new state and no report to look
// for. The Database Group starts offline, for example, and the Cluster Group starts on NODE1 and
// moves to NODE2. Only the resume needs another start than the sample's, since resuming a node
// that is not paused is refused.
const StartedChange startedChanges[] = {
    {"OnlineClusterGroup", ObjectKind::Group, "Database Group", -1,
     [](void* group, HNODE node) { return OnlineClusterGroup(static_cast<HGROUP>(group), node); }, "NODE1",
     ClusterGroupOnline, "NODE1", CLUSTER_CHANGE_GROUP_STATE},
    {"OfflineClusterGroup", ObjectKind::Group, "Web Group", -1,
     [](void* group, HNODE) { return OfflineClusterGroup(static_cast<HGROUP>(group)); }, nullptr,
     ClusterGroupOffline, "NODE2", CLUSTER_CHANGE_GROUP_STATE},
    {"MoveClusterGroup", ObjectKind::Group, "Cluster Group", -1,
     [](void* group, HNODE node) { return MoveClusterGroup(static_cast<HGROUP>(group), node); }, "NODE2",
     ClusterGroupOnline, "NODE2", CLUSTER_CHANGE_GROUP_STATE},
    {"OnlineClusterResource", ObjectKind::Resource, "DB Server", -1,
     [](void* resource, HNODE) { return OnlineClusterResource(static_cast<HRESOURCE>(resource)); }, nullptr,
     ClusterResourceOnline, nullptr, CLUSTER_CHANGE_RESOURCE_STATE},
    {"OfflineClusterResource", ObjectKind::Resource, "Web Server", -1,
     [](void* resource, HNODE) { return OfflineClusterResource(static_cast<HRESOURCE>(resource)); }, nullptr,
     ClusterResourceOffline, nullptr, CLUSTER_CHANGE_RESOURCE_STATE},
    {"PauseClusterNode", ObjectKind::Node, "NODE1", -1,
     [](void* node, HNODE) { return PauseClusterNode(static_cast<HNODE>(node)); }, nullptr, ClusterNodePaused,
     nullptr, CLUSTER_CHANGE_NODE_STATE},
    {"ResumeClusterNode", ObjectKind::Node, "NODE1", ClusterNodePaused,
     [](void* node, HNODE) { return ResumeClusterNode(static_cast<HNODE>(node)); }, nullptr, ClusterNodeUp,
     nullptr, CLUSTER_CHANGE_NODE_STATE},
};

// Makes each call of startedChanges with an error code armed for it. It listens on a port of its
// own, limited to the one kind of change the row expects, and does not use watch().
class StartedChangeTest : public ChangeTest, public ::testing::WithParamInterface<StartedChange> {
protected:
    void SetUp() override {
        // Comes first because the lines below need the cluster handle.
        ChangeTest::SetUp();
        const StartedChange& change = GetParam();
        if (change.startState >= 0) {
            // Done before the port exists, so the port does not report this change as if the call
            // had made it.
            ASSERT_TRUE(ClusterSimulation::setState(change.kind, change.object, change.startState));
        }
        const HCHANGE newPort = static_cast<HCHANGE>(INVALID_HANDLE_VALUE);
        port = CreateClusterNotifyPort(newPort, cluster, change.notifyFilter, 0);
        ASSERT_NE(port, nullptr);
    }

    void TearDown() override {
        // The port was created on the cluster handle, so it is closed before the base class does
        // its part.
        EXPECT_TRUE(CloseClusterNotifyPort(port));
        ChangeTest::TearDown();
    }

    // Makes the case's call on a handle of its object.
    DWORD start() {
        const StartedChange& change = GetParam();
        const std::u16string name = u16(change.object);
        void* handle = nullptr;
        // One of the three conditions holds, and it opens the object with the function for its
        // kind. The same pattern closes it after the call.
        if (change.kind == ObjectKind::Group) handle = OpenClusterGroup(cluster, name.c_str());
        if (change.kind == ObjectKind::Resource) handle = OpenClusterResource(cluster, name.c_str());
        if (change.kind == ObjectKind::Node) handle = OpenClusterNode(cluster, name.c_str());
        HNODE destination =
            change.destination != nullptr ? OpenClusterNode(cluster, u16(change.destination).c_str()) : nullptr;
        const DWORD status = change.call(handle, destination);
        if (destination != nullptr) {
            EXPECT_TRUE(CloseClusterNode(destination));
        }
        // Stays FALSE if no kind matches, so a handle that was left open fails the test.
        BOOL closed = FALSE;
        if (change.kind == ObjectKind::Group) closed = CloseClusterGroup(static_cast<HGROUP>(handle));
        if (change.kind == ObjectKind::Resource) closed = CloseClusterResource(static_cast<HRESOURCE>(handle));
        if (change.kind == ObjectKind::Node) closed = CloseClusterNode(static_cast<HNODE>(handle));
        EXPECT_TRUE(closed);
        return status;
    }

    // Only a group fills in the owner. For resources and nodes the string stays empty, so
    // comparing owners before and after is of use for groups alone.
    int state(std::string* owner = nullptr) {
        const StartedChange& change = GetParam();
        if (change.kind == ObjectKind::Group) return groupState(change.object, owner);
        if (change.kind == ObjectKind::Resource) return resourceState(change.object);
        HNODE node = OpenClusterNode(cluster, u16(change.object).c_str());
        const int nodeState = GetClusterNodeState(node);
        EXPECT_TRUE(CloseClusterNode(node));
        return nodeState;
    }

    // The names of the objects whose change the port reported.
    Names reported() {
        Names names;
        for (;;) {
            // As in seen(), the length is set anew for each call and a timeout of 0 ends the list
            // at the first answer other than success.
            WCHAR name[64];
            DWORD length = 64;
            if (GetClusterNotify(port, nullptr, nullptr, name, &length, 0) != ERROR_SUCCESS) return names;
            names.push_back(ascii(name));
        }
    }

    HCHANGE port = nullptr;
};

TEST_P(StartedChangeTest, PendingAnswerComesAfterTheChangeIsMade) {
    const StartedChange& change = GetParam();
    // Arming this code is special: the call makes its change in full and only its answer is
    // replaced. Other codes stop the call before it does anything, as the next test shows.
    ClusterSimulation::failCall(change.function, 1, ERROR_IO_PENDING);
    EXPECT_EQ(start(), static_cast<DWORD>(ERROR_IO_PENDING));
    std::string owner;
    EXPECT_EQ(state(&owner), change.newState);
    if (change.newOwner != nullptr) {
        // Rows without a new owner are not groups, so there is no owner to compare.
        EXPECT_EQ(owner, change.newOwner);
    }
    // Looks for the object among the reports and does not compare the whole list, since other
    // objects may change with it. Bringing DB Server online, for one, also starts what it needs.
    EXPECT_THAT(reported(), ::testing::Contains(std::string(change.object)));
}

TEST_P(StartedChangeTest, OtherArmedCodeFailsWithoutAChange) {
    const StartedChange& change = GetParam();
    std::string ownerBefore;
    // Read before the code is armed, so the comparison is with the state the call would have
    // started from.
    const int before = state(&ownerBefore);
    ClusterSimulation::failCall(change.function, 1, ERROR_INVALID_STATE);
    EXPECT_EQ(start(), static_cast<DWORD>(ERROR_INVALID_STATE));
    std::string owner;
    EXPECT_EQ(state(&owner), before);
    EXPECT_EQ(owner, ownerBefore);
    // The port was created before the call, so a change that was made and then undone would show
    // here even though the state looks the same.
    EXPECT_EQ(reported(), Names{});
}

INSTANTIATE_TEST_SUITE_P(Calls, StartedChangeTest, ::testing::ValuesIn(startedChanges),
                         [](const ::testing::TestParamInfo<StartedChange>& change) {
                             return std::string(change.param.function);
                         });

// The destination is still checked when a pending answer is armed, and a
// refused change answers its own code.
TEST_F(ChangeTest, PendingChangeStillGoesOnlyWhereItMay) {
    // The armed code may replace only the answer of a change that is allowed; the group may not
    // run on NODE2, so the refusal wins.
    ClusterSimulation::failCall("OnlineClusterGroup", 1, ERROR_IO_PENDING);
    EXPECT_EQ(onGroup("Database Group", online, "NODE2"), static_cast<DWORD>(ERROR_NODE_CANT_HOST_RESOURCE));
    EXPECT_EQ(groupState("Database Group"), ClusterGroupOffline);
}

}  // namespace
