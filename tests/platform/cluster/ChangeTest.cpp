// The calls that change the cluster, carried out on the sample cluster.
#include "ClusterTestSupport.h"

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

}  // namespace
