// How the stand-in refuses: each kind's not-found code on open, its
// not-available code through a handle whose object has gone, ERROR_INVALID_HANDLE
// for closed, made-up or wrongly typed handles, and armed faults.
#include "ClusterTestSupport.h"

using namespace clustertest;
using clustersim::CallRecord;
using clustersim::ObjectKind;

namespace {

// One kind of object, reached through its own functions.
struct KindCase {
    // Ends the test's name, hence "netinterface" in one word: GoogleTest takes no spaces there.
    const char* label;
    // Tells deleteObject which kind of object to remove, together with the name in the next field.
    ObjectKind kind;
    // Must name an object of the shipped sample, in plain ASCII, because u16 widens it character
    // by character.
    const char* existing;
    // The last-error code when an open by name finds nothing.
    DWORD notFound;
    // The code when a handle is still open but its object has gone. Net interfaces give the same
    // code here as for an unknown name; the other four kinds tell the two cases apart.
    DWORD notAvailable;
    // The name under which failCall knows the function behind the state field; the two must stay
    // in step, or the armed failure would hit another function.
    const char* stateFunction;
    // Handles travel as void* so that one test body serves all five kinds; the functions in each
    // row cast back to the kind's own handle type.
    void* (*open)(HCLUSTER, LPCWSTR);
    BOOL (*close)(void*);
    // The state as a plain int. The tests take -1 as failure for each kind, with the reason in
    // GetLastError.
    int (*state)(void*);
    // A control call reduced to what varies here; the rows pass no host node and no input. Unlike
    // the state function, it returns its error code directly.
    DWORD (*control)(void*, DWORD code, void* out, DWORD size, DWORD* returned);
    // A code that the kind must accept. It also supplies the object bits for the unknown code
    // built in one of the tests.
    DWORD commonProperties;
    DWORD foreignCode;  // a read code of another kind
};

// The lambdas capture nothing, which is what lets them convert to the plain function pointers of
// KindCase. For the foreign code, group and resource borrow from each other, as do node and
// network, while the net interface borrows the cluster's. A new kind needs just a row here to run
// through the tests below.
const KindCase kindCases[] = {
    {"group", ObjectKind::Group, "Web Group", ERROR_GROUP_NOT_FOUND, ERROR_GROUP_NOT_AVAILABLE, "GetClusterGroupState",
     [](HCLUSTER c, LPCWSTR n) -> void* { return OpenClusterGroup(c, n); },
     [](void* h) { return CloseClusterGroup(static_cast<HGROUP>(h)); },
     [](void* h) { return static_cast<int>(GetClusterGroupState(static_cast<HGROUP>(h), nullptr, nullptr)); },
     [](void* h, DWORD code, void* out, DWORD size, DWORD* ret) {
         return ClusterGroupControl(static_cast<HGROUP>(h), nullptr, code, nullptr, 0, out, size, ret);
     },
     CLUSCTL_GROUP_GET_COMMON_PROPERTIES, CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES},
    {"resource", ObjectKind::Resource, "Web Server", ERROR_RESOURCE_NOT_FOUND, ERROR_RESOURCE_NOT_AVAILABLE,
     "GetClusterResourceState", [](HCLUSTER c, LPCWSTR n) -> void* { return OpenClusterResource(c, n); },
     [](void* h) { return CloseClusterResource(static_cast<HRESOURCE>(h)); },
     [](void* h) {
         return static_cast<int>(
             GetClusterResourceState(static_cast<HRESOURCE>(h), nullptr, nullptr, nullptr, nullptr));
     },
     [](void* h, DWORD code, void* out, DWORD size, DWORD* ret) {
         return ClusterResourceControl(static_cast<HRESOURCE>(h), nullptr, code, nullptr, 0, out, size, ret);
     },
     CLUSCTL_RESOURCE_GET_COMMON_PROPERTIES, CLUSCTL_GROUP_GET_COMMON_PROPERTIES},
    {"node", ObjectKind::Node, "NODE2", ERROR_CLUSTER_NODE_NOT_FOUND, ERROR_HOST_NODE_NOT_AVAILABLE,
     "GetClusterNodeState", [](HCLUSTER c, LPCWSTR n) -> void* { return OpenClusterNode(c, n); },
     [](void* h) { return CloseClusterNode(static_cast<HNODE>(h)); },
     [](void* h) { return static_cast<int>(GetClusterNodeState(static_cast<HNODE>(h))); },
     [](void* h, DWORD code, void* out, DWORD size, DWORD* ret) {
         return ClusterNodeControl(static_cast<HNODE>(h), nullptr, code, nullptr, 0, out, size, ret);
     },
     CLUSCTL_NODE_GET_COMMON_PROPERTIES, CLUSCTL_NETWORK_GET_COMMON_PROPERTIES},
    {"network", ObjectKind::Network, "Public", ERROR_CLUSTER_NETWORK_NOT_FOUND, ERROR_NETWORK_NOT_AVAILABLE,
     "GetClusterNetworkState", [](HCLUSTER c, LPCWSTR n) -> void* { return OpenClusterNetwork(c, n); },
     [](void* h) { return CloseClusterNetwork(static_cast<HNETWORK>(h)); },
     [](void* h) { return static_cast<int>(GetClusterNetworkState(static_cast<HNETWORK>(h))); },
     [](void* h, DWORD code, void* out, DWORD size, DWORD* ret) {
         return ClusterNetworkControl(static_cast<HNETWORK>(h), nullptr, code, nullptr, 0, out, size, ret);
     },
     CLUSCTL_NETWORK_GET_COMMON_PROPERTIES, CLUSCTL_NODE_GET_COMMON_PROPERTIES},
    {"netinterface", ObjectKind::NetInterface, "NODE1 - Public", ERROR_CLUSTER_NETINTERFACE_NOT_FOUND,
     ERROR_CLUSTER_NETINTERFACE_NOT_FOUND, "GetClusterNetInterfaceState",
     [](HCLUSTER c, LPCWSTR n) -> void* { return OpenClusterNetInterface(c, n); },
     [](void* h) { return CloseClusterNetInterface(static_cast<HNETINTERFACE>(h)); },
     [](void* h) { return static_cast<int>(GetClusterNetInterfaceState(static_cast<HNETINTERFACE>(h))); },
     [](void* h, DWORD code, void* out, DWORD size, DWORD* ret) {
         return ClusterNetInterfaceControl(static_cast<HNETINTERFACE>(h), nullptr, code, nullptr, 0, out, size, ret);
     },
     CLUSCTL_NETINTERFACE_GET_COMMON_PROPERTIES, CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES},
};

// Adds to the cluster fixture the two steps that the tests share, both working through the
// functions of the current row.
class KindErrorTest : public ClusterTest, public ::testing::WithParamInterface<KindCase> {
protected:
    // Checks with EXPECT because the ASSERT macros need a function that returns void. After a
    // failed open the test therefore goes on with a null handle.
    void* openExisting() {
        // The widened name is a temporary that lives until the end of this statement, long enough
        // for the call that reads it.
        void* handle = GetParam().open(cluster, u16(GetParam().existing).c_str());
        EXPECT_NE(handle, nullptr);
        return handle;
    }

    // Passes no output buffer, so an accepted read would report the size it needs and not succeed.
    // The tests use this for refusals, where the code alone matters.
    DWORD controlStatus(void* handle, DWORD code) {
        DWORD returned = 0;
        return GetParam().control(handle, code, nullptr, 0, &returned);
    }
};

TEST_P(KindErrorTest, OpenOfUnknownNameGivesNotFound) {
    // Clears the code left by earlier calls, so that the one read below must come from this open.
    SetLastError(0);
    EXPECT_EQ(GetParam().open(cluster, u"No Such Object"), nullptr);
    EXPECT_EQ(GetLastError(), GetParam().notFound);
    // A null name is a faulty argument, not a name that was not found, and has its own code.
    EXPECT_EQ(GetParam().open(cluster, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

// The same missing object answers with two codes: notAvailable through the handle opened before
// the deletion, notFound when it is looked up by name. The old handle must still close, or
// TearDown would count it as a leak.
TEST_P(KindErrorTest, DeletedObjectGivesNotAvailableAndStillCloses) {
    void* handle = openExisting();
    ASSERT_TRUE(ClusterSimulation::deleteObject(GetParam().kind, GetParam().existing));
    SetLastError(0);
    EXPECT_EQ(GetParam().state(handle), -1);
    EXPECT_EQ(GetLastError(), GetParam().notAvailable);
    // The control's code is its return value, whereas the state call above left its code in
    // GetLastError.
    EXPECT_EQ(controlStatus(handle, GetParam().commonProperties), GetParam().notAvailable);
    EXPECT_TRUE(GetParam().close(handle));
    EXPECT_EQ(GetParam().open(cluster, u16(GetParam().existing).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), GetParam().notFound);
}

TEST_P(KindErrorTest, HandleStaysWithItsObjectNotWithItsName) {
    void* handle = openExisting();
    // Loads the sample afresh, so an object of this name exists again. The handle stays bound to
    // the one it was opened on and reports it as gone; a lookup by name would wrongly revive it.
    // The cluster handle is meant to survive this and is closed in TearDown.
    ASSERT_EQ(ClusterSimulation::reset(), "") << "a new cluster with objects of the same names";
    EXPECT_EQ(GetParam().state(handle), -1);
    EXPECT_EQ(GetLastError(), GetParam().notAvailable);
    EXPECT_TRUE(GetParam().close(handle));
}

TEST_P(KindErrorTest, ClosedOrMadeUpHandleIsRefused) {
    void* handle = openExisting();
    ASSERT_TRUE(GetParam().close(handle));
    // Four ways to be wrong: closed, null, made up, and open but of another kind. The cluster
    // handle must come through the refused close unharmed, because TearDown still closes it.
    for (void* bad :
         {handle, static_cast<void*>(nullptr), reinterpret_cast<void*>(0x1234), static_cast<void*>(cluster)}) {
        SetLastError(0);
        EXPECT_EQ(GetParam().state(bad), -1);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_EQ(controlStatus(bad, GetParam().commonProperties), static_cast<DWORD>(ERROR_INVALID_HANDLE));
        EXPECT_FALSE(GetParam().close(bad));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    }
    // The loop makes three calls for each value, state, control and close, twelve in total. Just
    // the three through the closed handle count; null, made-up and wrongly typed handles do not.
    EXPECT_EQ(ClusterSimulation::closedHandleUseCount(), 3u) << "each call through the closed handle, none other";
}

TEST_P(KindErrorTest, ControlCodesOfOtherKindsAndUnknownCodesAreInvalidFunctions) {
    void* handle = openExisting();
    EXPECT_EQ(controlStatus(handle, GetParam().foreignCode), static_cast<DWORD>(ERROR_INVALID_FUNCTION));
    // Keeps the object bits of the row's own code and changes the function part, so the refusal is
    // due to the unknown function and not to a code of another kind.
    const DWORD unknown = (GetParam().commonProperties & CLUSCTL_OBJECT_MASK) | CLCTL_EXTERNAL_CODE(200, 1, 0);
    EXPECT_EQ(controlStatus(handle, unknown), static_cast<DWORD>(ERROR_INVALID_FUNCTION));
    EXPECT_TRUE(GetParam().close(handle));
}

TEST_P(KindErrorTest, ArmedFailureHitsTheNthCallOfThatObjectOnly) {
    void* handle = openExisting();
    // Arms the second call counted from here. The first state call below works, the second fails
    // with 1460, and the third works again because the failure is used up. The open above does not
    // count, being another function.
    ClusterSimulation::failCall(GetParam().stateFunction, 2, 1460, GetParam().existing);
    EXPECT_NE(GetParam().state(handle), -1);
    EXPECT_EQ(GetParam().state(handle), -1);
    EXPECT_EQ(GetLastError(), 1460u);
    EXPECT_NE(GetParam().state(handle), -1) << "a failure fires once";
    EXPECT_TRUE(GetParam().close(handle));
}

// Five kinds through six tests give 30 cases, named like
// Kinds/KindErrorTest.OpenOfUnknownNameGivesNotFound/group.
INSTANTIATE_TEST_SUITE_P(Kinds, KindErrorTest, ::testing::ValuesIn(kindCases),
                         [](const ::testing::TestParamInfo<KindCase>& kindInfo) {
                             return std::string(kindInfo.param.label);
                         });

using ClusterErrorTest = ClusterTest;

// The sample is loaded here, yet an unknown name gives the same code as having no cluster at all.
TEST_F(ClusterErrorTest, OpenClusterByUnknownNameFailsLikeAnUnreachableServer) {
    EXPECT_EQ(OpenCluster(u"OTHERCLUSTER"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(RPC_S_SERVER_UNAVAILABLE));
}

TEST_F(ClusterErrorTest, ClosedClusterHandleOpensNothing) {
    // A second handle on the same cluster. The one from SetUp stays open, so what is refused below
    // is the closed handle and not the cluster.
    HCLUSTER other = OpenCluster(nullptr);
    ASSERT_TRUE(CloseCluster(other));
    EXPECT_EQ(OpenClusterGroup(other, u"Web Group"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ClusterOpenEnum(other, CLUSTER_ENUM_NODE), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    DWORD count = 0;
    // This function returns its code directly, while the opens above give null and leave theirs in
    // GetLastError.
    EXPECT_EQ(GetClusterInformation(other, nullptr, &count, nullptr), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(CloseCluster(other));
}

TEST_F(ClusterErrorTest, ClusterControlReadsOnlyTheClusterKind) {
    DWORD returned = 0;
    // ERROR_MORE_DATA is the good answer here: the code was accepted and the call asks for a
    // buffer.
    EXPECT_EQ(
        ClusterControl(cluster, nullptr, CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0, &returned),
        static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(ClusterControl(cluster, nullptr, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0, &returned),
              static_cast<DWORD>(ERROR_INVALID_FUNCTION));
    // The control code is the one accepted above, so the refusal can come only from the host node.
    EXPECT_EQ(ClusterControl(cluster, reinterpret_cast<HNODE>(0x99), CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES, nullptr, 0,
                             nullptr, 0, &returned),
              static_cast<DWORD>(ERROR_INVALID_HANDLE))
        << "a host node must be an open node handle";
}

TEST_F(ClusterErrorTest, EnumerationTypesOutsideTheKindAreInvalidParameters) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    HNODE node = OpenClusterNode(cluster, u"NODE1");
    HNETWORK network = OpenClusterNetwork(cluster, u"Public");
    // The open runs while the argument is evaluated, before the body reads GetLastError, so the
    // code belongs to that call. Taking void* lets one check serve the enumeration handles of each
    // kind.
    const auto refused = [](void* handle) { return handle == nullptr && GetLastError() == ERROR_INVALID_PARAMETER; };
    // A mask of 0 asks for nothing and is refused, just like the bits below that the kind does not
    // offer. Refused opens give no handle, so the four object handles are what has to be closed at
    // the end.
    EXPECT_TRUE(refused(ClusterOpenEnum(cluster, 0)));
    EXPECT_TRUE(refused(ClusterOpenEnum(cluster, 0x40)));
    EXPECT_TRUE(refused(ClusterGroupOpenEnum(group, 4)));
    EXPECT_TRUE(refused(ClusterResourceOpenEnum(resource, 8)));
    EXPECT_TRUE(refused(ClusterNodeOpenEnum(node, 2)));
    EXPECT_TRUE(refused(ClusterNetworkOpenEnum(network, 2)));
    EXPECT_TRUE(CloseClusterGroup(group));
    EXPECT_TRUE(CloseClusterResource(resource));
    EXPECT_TRUE(CloseClusterNode(node));
    EXPECT_TRUE(CloseClusterNetwork(network));
}

TEST_F(ClusterErrorTest, EnumerationIsASnapshotThatOutlivesItsObject) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    // The names are gathered at this point. After the group is deleted, the enumeration still
    // counts its 5 resources and reads their names, while a new one through the same group handle
    // fails.
    HGROUPENUM enumeration = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_CONTAINS);
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Group, "Web Group"));
    EXPECT_EQ(ClusterGroupGetEnumCount(enumeration), 5u);
    EXPECT_EQ(enumNames(ClusterGroupEnum, enumeration).front(), "Web IP Address");
    EXPECT_EQ(ClusterGroupCloseEnum(enumeration), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_CONTAINS), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_GROUP_NOT_AVAILABLE));
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ClusterErrorTest, ClosedEnumerationIsRefused) {
    HCLUSENUM enumeration = ClusterOpenEnum(cluster, CLUSTER_ENUM_NODE);
    ASSERT_EQ(ClusterCloseEnum(enumeration), static_cast<DWORD>(ERROR_SUCCESS));
    DWORD count = 8;
    WCHAR name[8];
    // Buffer and size are in order, so the closed handle is the one thing to refuse.
    EXPECT_EQ(ClusterEnum(enumeration, 0, nullptr, name, &count), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // A count of 0 could also mean an empty enumeration. The last error tells the two apart, so it
    // is cleared first.
    SetLastError(0);
    EXPECT_EQ(ClusterGetEnumCount(enumeration), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_EQ(ClusterCloseEnum(enumeration), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    // An open handle, but of the wrong kind: it must be refused and left open for TearDown to
    // close.
    HGROUPENUM wrongKind = reinterpret_cast<HGROUPENUM>(cluster);
    EXPECT_EQ(ClusterGroupCloseEnum(wrongKind), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ClusterErrorTest, DeletingANodeTakesItsInterfacesAndItsPlaceInOwnerLists) {
    ASSERT_TRUE(ClusterSimulation::deleteObject(ObjectKind::Node, "NODE2"));
    EXPECT_EQ(OpenClusterNetInterface(cluster, u"NODE2 - Public"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLUSTER_NETINTERFACE_NOT_FOUND));
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    HGROUPENUM nodes = ClusterGroupOpenEnum(group, CLUSTER_GROUP_ENUM_NODES);
    // The owner list is read after the deletion, so NODE2 must have been taken out of it, leaving
    // NODE1 alone.
    EXPECT_EQ(enumNames(ClusterGroupEnum, nodes), std::vector<std::string>{"NODE1"});
    EXPECT_EQ(ClusterGroupCloseEnum(nodes), static_cast<DWORD>(ERROR_SUCCESS));
    DWORD length = 0;
    // Web Group was owned by the deleted node. Its handle stays valid, but the state is unknown
    // and the owner's name has length 0.
    EXPECT_EQ(GetClusterGroupState(group, nullptr, &length), ClusterGroupStateUnknown);
    EXPECT_EQ(length, 0u) << "the owner that left the cluster has no name";
    EXPECT_TRUE(CloseClusterGroup(group));
}

TEST_F(ClusterErrorTest, ArmedFailureOfAnOpenGivesNullWithTheCode) {
    // With no object named, the failure hits the next call of this function, whatever it opens.
    ClusterSimulation::failCall("OpenClusterResource", 1, ERROR_MORE_DATA);
    EXPECT_EQ(OpenClusterResource(cluster, u"Web Server"), nullptr) << "a call without output fails with any code";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
    // Armed before the handle exists, which works because the open that follows is another
    // function and does not use the failure up.
    ClusterSimulation::failCall("CloseClusterResource", 1, 5);
    HRESOURCE resource = OpenClusterResource(cluster, u"Web Server");
    EXPECT_FALSE(CloseClusterResource(resource));
    EXPECT_EQ(GetLastError(), 5u);
    EXPECT_EQ(ClusterSimulation::openHandleCount(clustersim::HandleKind::Resource), 1u)
        << "a failed close keeps the handle";
    // The failure fired once, so this second close goes through. Without it, TearDown would report
    // the kept handle as a leak.
    EXPECT_TRUE(CloseClusterResource(resource));
}

TEST_F(ClusterErrorTest, CallLogNamesFunctionsAndObjects) {
    // Drops whatever SetUp logged, so the entries below can be found by fixed index.
    ClusterSimulation::clearCallLog();
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    GetClusterGroupState(group, nullptr, nullptr);
    CloseClusterGroup(group);
    // Goes through the closed handle on purpose: a refused call is logged too, which makes four
    // entries.
    GetClusterGroupState(group, nullptr, nullptr);
    const std::vector<CallRecord> log = ClusterSimulation::callLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].function, "OpenClusterGroup");
    EXPECT_EQ(log[0].object, "Web Group");
    EXPECT_EQ(log[1].function, "GetClusterGroupState");
    EXPECT_EQ(log[2].function, "CloseClusterGroup");
    EXPECT_EQ(log[2].object, "Web Group");
    EXPECT_EQ(log[3].object, "") << "a closed handle names no object";
    // The total takes in the refused call. The count for "web group", matched without regard to
    // case, is one lower because that call has an empty object name.
    EXPECT_EQ(ClusterSimulation::callCount("GetClusterGroupState"), 2u);
    EXPECT_EQ(ClusterSimulation::callCount("GetClusterGroupState", "web group"), 1u);
    EXPECT_EQ(ClusterSimulation::callCount("OnlineClusterGroup"), 0u);
    ClusterSimulation::clearCallLog();
    EXPECT_TRUE(ClusterSimulation::callLog().empty());
}

}  // namespace
