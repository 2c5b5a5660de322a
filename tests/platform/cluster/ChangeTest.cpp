// The calls that change the cluster, carried out on the sample cluster.
#include "ClusterTestSupport.h"

#include <gmock/gmock.h>

using namespace clustertest;
using clustersim::ObjectKind;

namespace {

using Names = std::vector<std::string>;
constexpr DWORD success = ERROR_SUCCESS;

class ChangeTest : public ClusterTest {
protected:
    int groupState(const char* name, std::string* owner = nullptr) {
        HGROUP group = OpenClusterGroup(cluster, u16(name).c_str());
        WCHAR node[32];
        DWORD length = 32;
        const int state = GetClusterGroupState(group, node, &length);
        if (owner != nullptr) *owner = ascii(node);
        EXPECT_TRUE(CloseClusterGroup(group));
        return state;
    }

    int resourceState(const char* name) {
        HRESOURCE resource = OpenClusterResource(cluster, u16(name).c_str());
        const int state = GetClusterResourceState(resource, nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(CloseClusterResource(resource));
        return state;
    }

    DWORD persistentState(const char* group) {
        HGROUP handle = OpenClusterGroup(cluster, u16(group).c_str());
        const auto list = parseList(controlOutput(ClusterGroupControl, handle, CLUSCTL_GROUP_GET_COMMON_PROPERTIES));
        EXPECT_TRUE(CloseClusterGroup(handle));
        return dwordOf(list.find("PersistentState")->values.at(0).data);
    }

    // Runs a group call with an optional destination node.
    template <class Call>
    DWORD onGroup(const char* group, Call callOn, const char* node = nullptr) {
        HGROUP handle = OpenClusterGroup(cluster, u16(group).c_str());
        HNODE destination = node != nullptr ? OpenClusterNode(cluster, u16(node).c_str()) : nullptr;
        const DWORD status = callOn(handle, destination);
        if (destination != nullptr) {
            EXPECT_TRUE(CloseClusterNode(destination));
        }
        EXPECT_TRUE(CloseClusterGroup(handle));
        return status;
    }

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

    Names possibleOwners(const char* resource) {
        HRESOURCE handle = OpenClusterResource(cluster, u16(resource).c_str());
        HRESENUM enumeration = ClusterResourceOpenEnum(handle, CLUSTER_RESOURCE_ENUM_NODES);
        const auto names = enumNames(ClusterResourceEnum, enumeration);
        EXPECT_EQ(ClusterResourceCloseEnum(enumeration), success);
        EXPECT_TRUE(CloseClusterResource(handle));
        return names;
    }
};

const auto online = [](HGROUP group, HNODE node) { return OnlineClusterGroup(group, node); };
const auto offline = [](HGROUP group, HNODE) { return OfflineClusterGroup(group); };
const auto move = [](HGROUP group, HNODE node) { return MoveClusterGroup(group, node); };

TEST_F(ChangeTest, OfflineGroupTakesItsResourcesAndPersistentStateAlong) {
    EXPECT_EQ(onGroup("Web Group", offline), success);
    EXPECT_EQ(groupState("Web Group"), ClusterGroupOffline);
    EXPECT_EQ(resourceState("Web Server"), ClusterResourceOffline);
    EXPECT_EQ(resourceState("Web IP Address"), ClusterResourceOffline);
    EXPECT_EQ(persistentState("Web Group"), 0u);
}

TEST_F(ChangeTest, OnlineGroupStaysOnItsOwnerUnlessSentElsewhere) {
    std::string owner;
    EXPECT_EQ(onGroup("Database Group", online), success);
    EXPECT_EQ(groupState("Database Group", &owner), ClusterGroupOnline);
    EXPECT_EQ(owner, "NODE1");
    EXPECT_EQ(resourceState("DB Server"), ClusterResourceOnline);
    EXPECT_EQ(persistentState("Database Group"), 1u);
    EXPECT_EQ(onGroup("Web Group", online, "NODE1"), success);
    EXPECT_EQ(groupState("Web Group", &owner), ClusterGroupOnline);
    EXPECT_EQ(owner, "NODE1");
}

TEST_F(ChangeTest, GroupGoesOnlyWhereEveryResourceMayRun) {
    EXPECT_EQ(onGroup("Database Group", online, "NODE2"), static_cast<DWORD>(ERROR_NODE_CANT_HOST_RESOURCE));
    EXPECT_EQ(groupState("Database Group"), ClusterGroupOffline) << "a refused call changes nothing";
}

TEST_F(ChangeTest, MoveWithoutDestinationTakesTheNextPreferredNode) {
    std::string owner;
    EXPECT_EQ(onGroup("Web Group", move), success);
    EXPECT_EQ(groupState("Web Group", &owner), ClusterGroupOnline);
    EXPECT_EQ(owner, "NODE1");
    EXPECT_EQ(onGroup("Web Group", move), success);
    groupState("Web Group", &owner);
    EXPECT_EQ(owner, "NODE2");
}

// Where a move cannot go, and why.
struct MoveCase {
    const char* label;
    int node2State;
    const char* destination;
    DWORD expected;
};

class MoveRefusal : public ChangeTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MoveRefusal, NamesTheReason) {
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE2", GetParam().node2State));
    EXPECT_EQ(onGroup("Cluster Group", move, GetParam().destination), GetParam().expected);
    std::string owner;
    groupState("Cluster Group", &owner);
    EXPECT_EQ(owner, "NODE1");
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, MoveRefusal,
    ::testing::Values(MoveCase{"Paused", ClusterNodePaused, "NODE2", ERROR_CLUSTER_NODE_PAUSED},
                      MoveCase{"Down", ClusterNodeDown, "NODE2", ERROR_CLUSTER_NODE_DOWN},
                      MoveCase{"NoOtherNodeUp", ClusterNodeDown, nullptr, ERROR_HOST_NODE_NOT_AVAILABLE}),
    [](const ::testing::TestParamInfo<MoveCase>& moveCase) { return std::string(moveCase.param.label); });

TEST_F(ChangeTest, ResourceComesOnlineWithWhatItDependsOn) {
    ASSERT_EQ(onGroup("Web Group", offline), success);
    EXPECT_EQ(onResource("Web Server", [](HRESOURCE r, HNODE) { return OnlineClusterResource(r); }), success);
    for (const char* dependency : {"Web Server", "Web Name", "Web IP Address", "Web Disk"}) {
        EXPECT_EQ(resourceState(dependency), ClusterResourceOnline) << dependency;
    }
    EXPECT_EQ(resourceState("Web Content"), ClusterResourceOffline);
    EXPECT_EQ(groupState("Web Group"), ClusterGroupPartialOnline);
}

TEST_F(ChangeTest, ResourceGoesOfflineWithWhatDependsOnIt) {
    EXPECT_EQ(onResource("Web Disk", [](HRESOURCE r, HNODE) { return OfflineClusterResource(r); }), success);
    for (const char* dependent : {"Web Disk", "Web Content", "Web Server"}) {
        EXPECT_EQ(resourceState(dependent), ClusterResourceOffline) << dependent;
    }
    EXPECT_EQ(resourceState("Web Name"), ClusterResourceOnline);
    EXPECT_EQ(groupState("Web Group"), ClusterGroupPartialOnline);
}

TEST_F(ChangeTest, PauseAndResumeNode) {
    HNODE node = OpenClusterNode(cluster, u"NODE1");
    EXPECT_EQ(PauseClusterNode(node), success);
    EXPECT_EQ(GetClusterNodeState(node), ClusterNodePaused);
    EXPECT_EQ(PauseClusterNode(node), success);
    EXPECT_EQ(ResumeClusterNode(node), success);
    EXPECT_EQ(GetClusterNodeState(node), ClusterNodeUp);
    EXPECT_EQ(ResumeClusterNode(node), static_cast<DWORD>(ERROR_CLUSTER_NODE_NOT_PAUSED));
    ASSERT_TRUE(ClusterSimulation::setState(ObjectKind::Node, "NODE1", ClusterNodeDown));
    EXPECT_EQ(PauseClusterNode(node), static_cast<DWORD>(ERROR_CLUSTER_NODE_DOWN));
    EXPECT_TRUE(CloseClusterNode(node));
}

TEST_F(ChangeTest, CreatedGroupStartsOfflineAndEmpty) {
    HGROUP group = CreateClusterGroup(cluster, u"New Group");
    ASSERT_NE(group, nullptr);
    WCHAR owner[16];
    DWORD length = 16;
    EXPECT_EQ(GetClusterGroupState(group, owner, &length), ClusterGroupOffline);
    EXPECT_EQ(std::u16string(owner), u"NODE1");
    EXPECT_EQ(persistentState("New Group"), 0u);
    HGROUPENUM members = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_ALL);
    EXPECT_EQ(ClusterGroupGetEnumCount(members), 0u);
    EXPECT_EQ(ClusterGroupCloseEnum(members), success);
    HCLUSENUM groups = ClusterOpenEnum(cluster, CLUSTER_ENUM_GROUP);
    EXPECT_EQ(enumNames(ClusterEnum, groups).back(), "New Group");
    EXPECT_EQ(ClusterCloseEnum(groups), success);
    EXPECT_EQ(CreateClusterGroup(cluster, u"new group"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OBJECT_ALREADY_EXISTS));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ChangeTest, NoGroupIsCreatedWhenNoNodeIsLeft) {
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Node, "NODE1"));
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Node, "NODE2"));
    EXPECT_EQ(CreateClusterGroup(cluster, u"New Group"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_HOST_NODE_NOT_AVAILABLE));
}

TEST_F(ChangeTest, PreferredOwnersAreSetInOrder) {
    HGROUP group = OpenClusterGroup(cluster, u"Database Group");
    HNODE nodes[] = {OpenClusterNode(cluster, u"NODE2"), OpenClusterNode(cluster, u"NODE1")};
    EXPECT_EQ(SetClusterGroupNodeList(group, 2, nodes), success);
    HGROUPENUM preferred = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_NODES);
    EXPECT_EQ(enumNames(ClusterGroupEnum, preferred), (Names{"NODE2", "NODE1"}));
    EXPECT_EQ(ClusterGroupCloseEnum(preferred), success);
    HNODE twice[] = {nodes[0], nodes[0]};
    EXPECT_EQ(SetClusterGroupNodeList(group, 2, twice), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    HNODE closed[] = {reinterpret_cast<HNODE>(group)};
    EXPECT_EQ(SetClusterGroupNodeList(group, 1, closed), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(SetClusterGroupNodeList(group, 0, nullptr), success);
    preferred = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_NODES);
    EXPECT_EQ(ClusterGroupGetEnumCount(preferred), 0u);
    EXPECT_EQ(ClusterGroupCloseEnum(preferred), success);
    for (HNODE node : nodes) EXPECT_TRUE(CloseClusterNode(node));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ChangeTest, CreatedResourceStartsOfflineOnEveryNode) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    HRESOURCE resource = CreateClusterResource(group, u"Web Job", u"Generic Application", 0);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(GetClusterResourceState(resource, nullptr, nullptr, nullptr, nullptr), ClusterResourceOffline);
    EXPECT_EQ(possibleOwners("Web Job"), (Names{"NODE1", "NODE2"}));
    EXPECT_EQ(textOf(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_RESOURCE_TYPE)),
              u"Generic Application");
    EXPECT_EQ(groupState("Web Group"), ClusterGroupPartialOnline);
    EXPECT_EQ(CreateClusterResource(group, u"Web Job", u"Generic Application", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_OBJECT_ALREADY_EXISTS));
    EXPECT_EQ(CreateClusterResource(group, u"Other Job", u"No Such Type", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLUSTER_RESOURCE_TYPE_NOT_FOUND));
    EXPECT_TRUE(CloseClusterResource(resource));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ChangeTest, PossibleOwnersAreAddedAndRemoved) {
    const auto remove = [](HRESOURCE r, HNODE n) { return RemoveClusterResourceNode(r, n); };
    const auto add = [](HRESOURCE r, HNODE n) { return AddClusterResourceNode(r, n); };
    EXPECT_EQ(onResource("Web Server", remove, "NODE1"), success);
    EXPECT_EQ(possibleOwners("Web Server"), (Names{"NODE2"}));
    EXPECT_EQ(onResource("Web Server", remove, "NODE1"), static_cast<DWORD>(ERROR_CLUSTER_NODE_NOT_FOUND));
    EXPECT_EQ(onResource("Web Server", add, "NODE1"), success);
    EXPECT_EQ(possibleOwners("Web Server"), (Names{"NODE2", "NODE1"}));
    EXPECT_EQ(onResource("Web Server", add, "NODE1"), static_cast<DWORD>(ERROR_OBJECT_ALREADY_EXISTS));
}

// The list that the group creation writes: three DWORD properties, 180 bytes.
std::vector<uint8_t> groupCreationList() {
    return ListWriter()
        .dword("FailoverThreshold", 0)
        .dword("FailoverPeriod", 1193)
        .dword("AutoFailbackType", 0)
        .bytes();
}

TEST_F(ChangeTest, CommonPropertiesAreSet) {
    std::vector<uint8_t> list = groupCreationList();
    ASSERT_EQ(list.size(), 180u);
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    EXPECT_EQ(
        ClusterGroupControl(group, nullptr, CLUSCTL_GROUP_SET_COMMON_PROPERTIES, list.data(), 180, nullptr, 0, nullptr),
        success);
    const auto read = parseList(controlOutput(ClusterGroupControl, group, CLUSCTL_GROUP_GET_COMMON_PROPERTIES));
    EXPECT_EQ(dwordOf(read.find("FailoverThreshold")->values[0].data), 0u);
    EXPECT_EQ(dwordOf(read.find("FailoverPeriod")->values[0].data), 1193u);
    EXPECT_EQ(dwordOf(read.find("AutoFailbackType")->values[0].data), 0u);
    EXPECT_EQ(read.properties[0].name, u"Name") << "properties keep their places";
    EXPECT_TRUE(CloseClusterGroup(group));
}

// Lists that the common properties refuse whole.
struct RefusedList {
    const char* label;
    std::vector<uint8_t> list;
    DWORD expected;
};

class RefusedCommonList : public ChangeTest, public ::testing::WithParamInterface<RefusedList> {};

TEST_P(RefusedCommonList, ChangesNothing) {
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    const auto before = controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES);
    std::vector<uint8_t> list = GetParam().list;
    EXPECT_EQ(ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_SET_COMMON_PROPERTIES, list.data(),
                                     static_cast<DWORD>(list.size()), nullptr, 0, nullptr),
              GetParam().expected);
    EXPECT_EQ(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES), before);
    EXPECT_TRUE(CloseClusterResource(resource));
}

std::vector<uint8_t> truncated(std::vector<uint8_t> list, std::size_t cut) {
    list.resize(list.size() - cut);
    return list;
}

std::vector<uint8_t> withCount(std::vector<uint8_t> list, uint8_t count) {
    list[0] = count;
    return list;
}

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

TEST_F(ChangeTest, PrivatePropertiesAreAddedOrReplaced) {
    const auto list = ListWriter()
                          .sz("CommandLine", "job.exe")
                          .sz("CurrentDirectory", "")
                          .dword("InteractWithDesktop", 0xFFFFFFFF)
                          .sz("ServiceName", "Other")
                          .bytes();
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    std::vector<uint8_t> input = list;
    EXPECT_EQ(ClusterResourceControl(resource, nullptr, CLUSCTL_RESOURCE_SET_PRIVATE_PROPERTIES, input.data(),
                                     static_cast<DWORD>(input.size()), nullptr, 0, nullptr),
              success);
    const auto read =
        parseList(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES));
    EXPECT_EQ(textOf(read.find("CommandLine")->values[0].data), u"job.exe");
    EXPECT_EQ(textOf(read.find("CurrentDirectory")->values[0].data), u"");
    EXPECT_EQ(dwordOf(read.find("InteractWithDesktop")->values[0].data), 0xFFFFFFFFu);
    EXPECT_EQ(textOf(read.find("ServiceName")->values[0].data), u"Other");
    EXPECT_EQ(read.properties[0].name, u"ServiceName") << "a replaced property keeps its place";
    EXPECT_TRUE(CloseClusterResource(resource));
}

TEST_F(ChangeTest, ChangeThroughAHandleOfADeletedObjectIsNotAvailable) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Group, "Web Group"));
    EXPECT_EQ(OnlineClusterGroup(group, nullptr), static_cast<DWORD>(ERROR_GROUP_NOT_AVAILABLE));
    EXPECT_EQ(CreateClusterResource(group, u"X", u"Generic Service", 0), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GROUP_NOT_AVAILABLE));
    EXPECT_TRUE(CloseClusterGroup(group));
}

// The calls that start a state change, which a real cluster may answer with
// ERROR_IO_PENDING while it finishes the change in the background.
struct StartedChange {
    const char* function;
    ObjectKind kind;
    const char* object;
    int startState;  // set before the call; -1 keeps the sample's
    DWORD (*call)(void* handle, HNODE destination);
    const char* destination;
    int newState;
    const char* newOwner;  // for groups: the owner afterwards
    DWORD notifyFilter;    // the state change reported for the object
};

void PrintTo(const StartedChange& change, std::ostream* os) { *os << change.function; }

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

class StartedChangeTest : public ChangeTest, public ::testing::WithParamInterface<StartedChange> {
protected:
    void SetUp() override {
        ChangeTest::SetUp();
        const StartedChange& change = GetParam();
        if (change.startState >= 0) {
            ASSERT_TRUE(ClusterSimulation::setState(change.kind, change.object, change.startState));
        }
        const HCHANGE newPort = static_cast<HCHANGE>(INVALID_HANDLE_VALUE);
        port = CreateClusterNotifyPort(newPort, cluster, change.notifyFilter, 0);
        ASSERT_NE(port, nullptr);
    }

    void TearDown() override {
        EXPECT_TRUE(CloseClusterNotifyPort(port));
        ChangeTest::TearDown();
    }

    // Makes the case's call on a handle of its object.
    DWORD start() {
        const StartedChange& change = GetParam();
        const std::u16string name = u16(change.object);
        void* handle = nullptr;
        if (change.kind == ObjectKind::Group) handle = OpenClusterGroup(cluster, name.c_str());
        if (change.kind == ObjectKind::Resource) handle = OpenClusterResource(cluster, name.c_str());
        if (change.kind == ObjectKind::Node) handle = OpenClusterNode(cluster, name.c_str());
        HNODE destination =
            change.destination != nullptr ? OpenClusterNode(cluster, u16(change.destination).c_str()) : nullptr;
        const DWORD status = change.call(handle, destination);
        if (destination != nullptr) {
            EXPECT_TRUE(CloseClusterNode(destination));
        }
        BOOL closed = FALSE;
        if (change.kind == ObjectKind::Group) closed = CloseClusterGroup(static_cast<HGROUP>(handle));
        if (change.kind == ObjectKind::Resource) closed = CloseClusterResource(static_cast<HRESOURCE>(handle));
        if (change.kind == ObjectKind::Node) closed = CloseClusterNode(static_cast<HNODE>(handle));
        EXPECT_TRUE(closed);
        return status;
    }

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
    ClusterSimulation::failCall(change.function, 1, ERROR_IO_PENDING);
    EXPECT_EQ(start(), static_cast<DWORD>(ERROR_IO_PENDING));
    std::string owner;
    EXPECT_EQ(state(&owner), change.newState);
    if (change.newOwner != nullptr) {
        EXPECT_EQ(owner, change.newOwner);
    }
    EXPECT_THAT(reported(), ::testing::Contains(std::string(change.object)));
}

TEST_P(StartedChangeTest, OtherArmedCodeFailsWithoutAChange) {
    const StartedChange& change = GetParam();
    std::string ownerBefore;
    const int before = state(&ownerBefore);
    ClusterSimulation::failCall(change.function, 1, ERROR_INVALID_STATE);
    EXPECT_EQ(start(), static_cast<DWORD>(ERROR_INVALID_STATE));
    std::string owner;
    EXPECT_EQ(state(&owner), before);
    EXPECT_EQ(owner, ownerBefore);
    EXPECT_EQ(reported(), Names{});
}

INSTANTIATE_TEST_SUITE_P(Calls, StartedChangeTest, ::testing::ValuesIn(startedChanges),
                         [](const ::testing::TestParamInfo<StartedChange>& change) {
                             return std::string(change.param.function);
                         });

// The destination is still checked when a pending answer is armed, and a
// refused change answers its own code.
TEST_F(ChangeTest, PendingChangeStillGoesOnlyWhereItMay) {
    ClusterSimulation::failCall("OnlineClusterGroup", 1, ERROR_IO_PENDING);
    EXPECT_EQ(onGroup("Database Group", online, "NODE2"), static_cast<DWORD>(ERROR_NODE_CANT_HOST_RESOURCE));
    EXPECT_EQ(groupState("Database Group"), ClusterGroupOffline);
}

}  // namespace
