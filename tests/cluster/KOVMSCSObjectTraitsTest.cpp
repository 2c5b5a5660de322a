// The per-kind bindings of the cluster API: arguments refused before any
// cluster call, the success codes handed back, and the failures raised.
#include <functional>
#include <vector>

#include "KOVMSCS.h"
#include "KOVMSCSClusterTraits.h"
#include "KOVMSCSGroupTraits.h"
#include "KOVMSCSNetInterfaceTraits.h"
#include "KOVMSCSNetworkTraits.h"
#include "KOVMSCSNodeTraits.h"
#include "KOVMSCSResourceTraits.h"
#include "KOVMSCSTestSupport.h"
#include "KOVTestCaseName.h"
#include "KOVWCHAR.h"

using namespace kovtest;
using clustersim::ClusterSimulation;
using clustersim::ObjectKind;
using clustertest::u16;

namespace {

// The tests call the static bindings through these aliases, so an exception is expected to name
// the full template instance, such as KOVMSCSObjectTraits<KOVMSCSGroup>, and not the alias.
typedef KOVMSCSObjectTraits<KOVMSCSCluster> ClusterTraits;
typedef KOVMSCSObjectTraits<KOVMSCSGroup> GroupTraits;
typedef KOVMSCSObjectTraits<KOVMSCSResource> ResourceTraits;
typedef KOVMSCSObjectTraits<KOVMSCSNode> NodeTraits;
typedef KOVMSCSObjectTraits<KOVMSCSNetwork> NetworkTraits;
typedef KOVMSCSObjectTraits<KOVMSCSNetInterface> NetInterfaceTraits;

// One open object of each kind and one enumeration, for calls that need a
// good handle beside the bad argument.
struct Handles {
    // Opened by the base fixture, not by BindingTest; it is copied here so that a table entry can
    // reach it through the same argument as the other handles.
    HCLUSTER cluster;
    HGROUP group;
    HRESOURCE resource;
    HNODE node;
    HNETWORK network;
    HNETINTERFACE netInterface;
    HGROUPENUM groupEnum;
};

class BindingTest : public clustertest::ClusterTest {
protected:
    void SetUp() override
    {
        ClusterTest::SetUp();
        handles = {cluster,
                   OpenClusterGroup(cluster, toWCHAR(u"Web Group")),
                   OpenClusterResource(cluster, toWCHAR(u"Web Server")),
                   OpenClusterNode(cluster, toWCHAR(u"NODE1")),
                   OpenClusterNetwork(cluster, toWCHAR(u"Public")),
                   OpenClusterNetInterface(cluster, toWCHAR(u"NODE1 - Public")),
                   nullptr};
        handles.groupEnum = ClusterGroupOpenEnum(handles.group, CLUSTER_GROUP_ENUM_CONTAINS);
        ClusterSimulation::clearCallLog();
    }

    void TearDown() override
    {
        // Handles go back in the reverse order of opening: the enumeration before its group, and
        // the base class's TearDown last, because the objects were opened from its cluster.
        ClusterGroupCloseEnum(handles.groupEnum);
        CloseClusterNetInterface(handles.netInterface);
        CloseClusterNetwork(handles.network);
        CloseClusterNode(handles.node);
        CloseClusterResource(handles.resource);
        CloseClusterGroup(handles.group);
        ClusterTest::TearDown();
    }

    Handles handles{};
};

// One refused call and the exception it must raise. The method is the one that makes the check,
// which need not be the one called: getOwningNodeName of a network interface passes its arguments
// on, so its missing buffer is reported by clusterControl.
struct RefusalCase : KOVTestCase {
    // Gets the fixture's handles at run time, since the table is built before a cluster handle
    // exists.
    std::function<void(const Handles&)> call;
    // Text of the failed condition, or the name and decimal value of the refused argument, as in
    // "dyType=2".
    const char* check;
    // Used twice: inside the template brackets of the expected class name, and before "Traits.cpp"
    // in the expected file name.
    const char* kind;
    const char* method;
};

// A valid output buffer for cases where something else is wrong. The calls are refused before
// anything is written, so its content does not matter and the cases can share it.
WCHAR buffer[8];
// A capacity that is not zero beside a null buffer is what gets refused; with 0 the same call
// would be a size query. It is not const because the bindings take a pointer to it, and the cases
// sharing it rely on it staying 5.
DWORD capacity5 = 5;

const RefusalCase refusals[] = {
    {{"OpenWithoutCluster"}, [](const Handles&) { GroupTraits::open(nullptr, toWCHAR(u"Web Group")); }, "NULL == hCluster",
     "KOVMSCSGroup", "open"},
    {{"OpenWithoutName"}, [](const Handles& h) { ResourceTraits::open(h.cluster, nullptr); }, "NULL == lpszName",
     "KOVMSCSResource", "open"},
    {{"NodeOpenWithoutCluster"}, [](const Handles&) { NodeTraits::open(nullptr, toWCHAR(u"NODE1")); }, "NULL == hCluster",
     "KOVMSCSNode", "open"},
    {{"StateWithoutHandle"}, [](const Handles&) { NetworkTraits::getState(nullptr); }, "NULL == hObject",
     "KOVMSCSNetwork", "getState"},
    {{"InterfaceStateWithoutHandle"}, [](const Handles&) { NetInterfaceTraits::getState(nullptr); },
     "NULL == hObject", "KOVMSCSNetInterface", "getState"},
    {{"OwnerWithoutHandle"},
     [](const Handles&) {
         DWORD count = 8;
         GroupTraits::getOwningNodeName(nullptr, buffer, &count);
     },
     "NULL == hObject", "KOVMSCSGroup", "getOwningNodeName"},
    {{"GroupOwnerWithoutBuffer"}, [](const Handles& h) { GroupTraits::getOwningNodeName(h.group, nullptr, &capacity5); },
     "NULL == lpszNodeName", "KOVMSCSGroup", "getOwningNodeName"},
    {{"ResourceOwnerWithoutBuffer"},
     [](const Handles& h) { ResourceTraits::getOwningNodeName(h.resource, nullptr, &capacity5); },
     "NULL == lpszNodeName", "KOVMSCSResource", "getOwningNodeName"},
    {{"ResourceGroupWithoutBuffer"},
     [](const Handles& h) { ResourceTraits::getOwningGroupName(h.resource, nullptr, &capacity5); },
     "NULL == lpszGroupName", "KOVMSCSResource", "getOwningGroupName"},
    {{"InterfaceNodeWithoutBuffer"},
     [](const Handles& h) { NetInterfaceTraits::getOwningNodeName(h.netInterface, nullptr, &capacity5); },
     "NULL == lpOutBuffer", "KOVMSCSNetInterface", "clusterControl"},
    {{"InterfaceNetworkWithoutHandle"},
     [](const Handles&) { NetInterfaceTraits::getNetworkName(nullptr, buffer, &capacity5); }, "NULL == hObject",
     "KOVMSCSNetInterface", "clusterControl"},
    {{"ResourceTypeCode"},
     [](const Handles& h) {
         DWORD returned = 0;
         ResourceTraits::clusterControl(h.resource, CLUSCTL_RESOURCE_GET_RESOURCE_TYPE, nullptr, 0, buffer,
                                        sizeof(buffer), &returned);
     },
     "dwControlCode=16777261", "KOVMSCSResource", "clusterControl"},
    {{"SetPropertiesCode"},
     [](const Handles& h) {
         DWORD returned = 0;
         ResourceTraits::clusterControl(h.resource, CLUSCTL_RESOURCE_SET_COMMON_PROPERTIES, buffer, sizeof(buffer),
                                        nullptr, 0, &returned);
     },
     "dwControlCode=20971614", "KOVMSCSResource", "clusterControl"},
    {{"ClusterGivenAGroupCode"},
     [](const Handles& h) {
         DWORD returned = 0;
         ClusterTraits::clusterControl(h.cluster, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0,
                                       &returned);
     },
     "dwControlCode=50331737", "KOVMSCSCluster", "clusterControl"},
    {{"GroupGivenAnInterfaceCode"},
     [](const Handles& h) {
         DWORD returned = 0;
         GroupTraits::clusterControl(h.group, CLUSCTL_NETINTERFACE_GET_NODE, nullptr, 0, nullptr, 0, &returned);
     },
     "dwControlCode=100663345", "KOVMSCSGroup", "clusterControl"},
    {{"OutputSizeWithoutBuffer"},
     [](const Handles& h) {
         DWORD returned = 0;
         NodeTraits::clusterControl(h.node, CLUSCTL_NODE_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 16, &returned);
     },
     "NULL == lpOutBuffer", "KOVMSCSNode", "clusterControl"},
    {{"ControlWithoutHandle"},
     [](const Handles&) {
         DWORD returned = 0;
         ClusterTraits::clusterControl(nullptr, CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0,
                                       &returned);
     },
     "NULL == hObject", "KOVMSCSCluster", "clusterControl"},
    {{"NodeEnumType2"}, [](const Handles& h) { NodeTraits::openEnum(h.node, 2); }, "dyType=2", "KOVMSCSNode",
     "openEnum"},
    {{"NetworkEnumType2"}, [](const Handles& h) { NetworkTraits::openEnum(h.network, 2); }, "dyType=2",
     "KOVMSCSNetwork", "openEnum"},
    {{"GroupEnumType4"}, [](const Handles& h) { GroupTraits::openEnum(h.group, 4); }, "dyType=4", "KOVMSCSGroup",
     "openEnum"},
    {{"ResourceEnumType8"}, [](const Handles& h) { ResourceTraits::openEnum(h.resource, 8); }, "dyType=8",
     "KOVMSCSResource", "openEnum"},
    {{"ClusterEnumType64"}, [](const Handles& h) { ClusterTraits::openEnum(h.cluster, 64); }, "dyType=64",
     "KOVMSCSCluster", "openEnum"},
    {{"OpenEnumWithoutHandle"}, [](const Handles&) { ResourceTraits::openEnum(nullptr, 1); }, "NULL == hObject",
     "KOVMSCSResource", "openEnum"},
    {{"EnumerateWithoutHandle"},
     [](const Handles&) {
         DWORD type = 0;
         DWORD count = 8;
         GroupTraits::enumerate(nullptr, 0, &type, buffer, &count);
     },
     "NULL == hEnum", "KOVMSCSGroup", "enumerate"},
    {{"EnumerateWithoutBuffer"},
     [](const Handles& h) {
         DWORD type = 0;
         DWORD count = 3;
         GroupTraits::enumerate(h.groupEnum, 0, &type, nullptr, &count);
     },
     "NULL == lpszResourceName", "KOVMSCSGroup", "enumerate"},
    {{"CloseEnumWithoutHandle"}, [](const Handles&) { NodeTraits::closeEnum(nullptr); }, "NULL == hEnum",
     "KOVMSCSNode", "closeEnum"},
    {{"CountWithoutHandle"}, [](const Handles&) { ClusterTraits::getEnumCount(nullptr); }, "NULL == hEnum",
     "KOVMSCSCluster", "getEnumCount"},
};

// Joins the open handles of BindingTest with one table entry per test.
class RefusalTest : public BindingTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(RefusalTest, RefusesBeforeCallingTheCluster)
{
    const RefusalCase& c = GetParam();
    // The call runs inside the lambda so that thrownBy can catch the exception and return it for
    // the checks below.
    const KOVNativeException e = thrownBy<KOVNativeException>([&] { c.call(handles); });
    expectArgumentError(e, c.check);
    expectRaisedBy(e, std::string("KOVMSCSObjectTraits<") + c.kind + ">", c.method);
    // The check has to sit in the source file of its own kind, such as KOVMSCSGroupTraits.cpp, and
    // not in code shared by the kinds.
    EXPECT_TRUE(endsWith(e.getFileName(), std::string(c.kind) + "Traits.cpp")) << c.kind;
    // Shows that the refusal came first. This works because SetUp cleared the log after its own
    // opens.
    EXPECT_TRUE(ClusterSimulation::callLog().empty()) << "the cluster was called";
}

INSTANTIATE_TEST_SUITE_P(Bindings, RefusalTest, ::testing::ValuesIn(refusals), KOVTestCaseName());

// The counterpart of the refused null buffers: with a size of 0 the call goes through, and
// ERROR_MORE_DATA is handed back as a result and not raised, so that a caller can allocate and ask
// again.
TEST_F(BindingTest, EmptyBuffersAreSizeQueries)
{
    DWORD count = 0;
    EXPECT_EQ(GroupTraits::getOwningNodeName(handles.group, nullptr, &count), static_cast<DWORD>(ERROR_MORE_DATA));
    // Characters without the closing NUL; a caller has to add one when it allocates.
    EXPECT_EQ(count, 5u); // NODE2
    DWORD returned = 0;
    EXPECT_EQ(GroupTraits::clusterControl(handles.group, CLUSCTL_GROUP_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0,
                                          &returned),
              static_cast<DWORD>(ERROR_MORE_DATA));
    // Bytes, not characters, and dependent on the group's property list, so only a positive size
    // is expected.
    EXPECT_GT(returned, 0u);
    DWORD type = 0;
    // Reset because the owner query left 5 in it, and a null buffer with a count of 5 would be
    // refused.
    count = 0;
    EXPECT_EQ(GroupTraits::enumerate(handles.groupEnum, 0, &type, nullptr, &count),
              static_cast<DWORD>(ERROR_MORE_DATA));
    EXPECT_EQ(count, 14u); // Web IP Address
}

TEST_F(BindingTest, ReadersHandBackTheirSuccessCodes)
{
    WCHAR name[32];
    DWORD count = 32;
    EXPECT_EQ(ResourceTraits::getOwningGroupName(handles.resource, name, &count), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(std::u16string(fromWCHAR(name)), u"Web Group");
    count = 32;
    EXPECT_EQ(NetInterfaceTraits::getNetworkName(handles.netInterface, name, &count),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(std::u16string(fromWCHAR(name)), u"Public");
    EXPECT_EQ(count, 7u) << "the control's bytes, NUL included, as characters";
    DWORD type = 0;
    count = 32;
    EXPECT_EQ(GroupTraits::enumerate(handles.groupEnum, 99, &type, name, &count),
              static_cast<DWORD>(ERROR_NO_MORE_ITEMS));
    EXPECT_EQ(GroupTraits::getState(handles.group), ClusterGroupOnline);
}

TEST_F(BindingTest, ClusterKindTakesEveryEnumerationOfTheCluster)
{
    // The single bits, their sum 63 and the high bit 0x80000000 are accepted, while 64 is in the
    // table of refusals. The check is thus a list of known types and not an upper limit.
    for (DWORD type : {1u, 2u, 4u, 8u, 16u, 32u, 63u, 0x80000000u}) {
        const HCLUSENUM enumeration = ClusterTraits::openEnum(cluster, type);
        EXPECT_NE(enumeration, nullptr) << type;
        ClusterTraits::closeEnum(enumeration);
    }
    const HCLUSENUM all = ClusterTraits::openEnum(cluster, CLUSTER_ENUM_ALL);
    // A lower bound that fits the sample cluster; a smaller cluster description would break it.
    EXPECT_GT(ClusterTraits::getEnumCount(all), 20u);
    ClusterTraits::closeEnum(all);
}

// Closing a null object handle is quietly ignored, so cleanup code need not test for it.
// Enumerations differ: closeEnum refuses a null handle with an argument error.
TEST_F(BindingTest, ClosingNoHandleCallsNothing)
{
    GroupTraits::close(nullptr);
    ResourceTraits::close(nullptr);
    NodeTraits::close(nullptr);
    NetworkTraits::close(nullptr);
    NetInterfaceTraits::close(nullptr);
    EXPECT_TRUE(ClusterSimulation::callLog().empty());
}

// ---------------------------------------------------------------------------
// Failures per kind
// ---------------------------------------------------------------------------

struct GroupKind {
    // This struct and the four after it hold what differs between the kinds; the typed tests below
    // read them as TypeParam, so one test body serves five kinds.
    typedef KOVMSCSGroup Kind;
    static constexpr ObjectKind object = ObjectKind::Group;
    // Kept as narrow text because the simulation deletes the object by this name; openExisting
    // converts it for the cluster API.
    static constexpr const char* existing = "Web Group";
    // The code expected when opening by name fails.
    static constexpr DWORD notFound = ERROR_GROUP_NOT_FOUND;
    // The code expected when a handle is still open but its object has been deleted.
    static constexpr DWORD notAvailable = ERROR_GROUP_NOT_AVAILABLE;
    static constexpr const char* name = "KOVMSCSGroup";
    // The tests build function names around it: for a group, OpenClusterGroup, CloseClusterGroup
    // and ClusterGroupControl.
    static constexpr const char* api = "ClusterGroup";
    // Used both to inject a failure into this function and, with "()" added, as the function name
    // expected in the exception.
    static constexpr const char* stateFunction = "GetClusterGroupState";
};

struct ResourceKind {
    typedef KOVMSCSResource Kind;
    static constexpr ObjectKind object = ObjectKind::Resource;
    static constexpr const char* existing = "Web Server";
    static constexpr DWORD notFound = ERROR_RESOURCE_NOT_FOUND;
    static constexpr DWORD notAvailable = ERROR_RESOURCE_NOT_AVAILABLE;
    static constexpr const char* name = "KOVMSCSResource";
    static constexpr const char* api = "ClusterResource";
    static constexpr const char* stateFunction = "GetClusterResourceState";
};

struct NodeKind {
    typedef KOVMSCSNode Kind;
    static constexpr ObjectKind object = ObjectKind::Node;
    static constexpr const char* existing = "NODE2";
    static constexpr DWORD notFound = ERROR_CLUSTER_NODE_NOT_FOUND;
    // The constant breaks the naming pattern of the group and resource codes, so it cannot be
    // derived from the kind's name.
    static constexpr DWORD notAvailable = ERROR_HOST_NODE_NOT_AVAILABLE;
    static constexpr const char* name = "KOVMSCSNode";
    static constexpr const char* api = "ClusterNode";
    static constexpr const char* stateFunction = "GetClusterNodeState";
};

struct NetworkKind {
    typedef KOVMSCSNetwork Kind;
    static constexpr ObjectKind object = ObjectKind::Network;
    static constexpr const char* existing = "Private";
    static constexpr DWORD notFound = ERROR_CLUSTER_NETWORK_NOT_FOUND;
    static constexpr DWORD notAvailable = ERROR_NETWORK_NOT_AVAILABLE;
    static constexpr const char* name = "KOVMSCSNetwork";
    static constexpr const char* api = "ClusterNetwork";
    static constexpr const char* stateFunction = "GetClusterNetworkState";
};

struct NetInterfaceKind {
    typedef KOVMSCSNetInterface Kind;
    static constexpr ObjectKind object = ObjectKind::NetInterface;
    static constexpr const char* existing = "NODE2 - Private";
    static constexpr DWORD notFound = ERROR_CLUSTER_NETINTERFACE_NOT_FOUND;
    // The same code as notFound: for this kind, the code alone does not tell an unknown name from
    // a vanished object.
    static constexpr DWORD notAvailable = ERROR_CLUSTER_NETINTERFACE_NOT_FOUND;
    static constexpr const char* name = "KOVMSCSNetInterface";
    static constexpr const char* api = "ClusterNetInterface";
    static constexpr const char* stateFunction = "GetClusterNetInterfaceState";
};

template <class K>
class KindFailureTest : public clustertest::ClusterTest {
protected:
    typedef KOVMSCSObjectTraits<typename K::Kind> Traits;

    typename Traits::ObjectHandle openExisting() { return Traits::open(cluster, toWCHAR(u16(K::existing).c_str())); }

    static std::string className() { return std::string("KOVMSCSObjectTraits<") + K::name + ">"; }

    // Checks class, method and source file together, so an exception raised by a shared helper or
    // by another kind's binding does not pass.
    static void expectFromKindFile(const KOVNativeException& e, const std::string& method)
    {
        expectRaisedBy(e, className(), method);
        EXPECT_TRUE(endsWith(e.getFileName(), std::string(K::name) + "Traits.cpp"));
    }
};

// Five kinds and five typed tests give 25 tests. A new kind needs a struct like those above and an
// entry here.
typedef ::testing::Types<GroupKind, ResourceKind, NodeKind, NetworkKind, NetInterfaceKind> ObjectKinds;
TYPED_TEST_SUITE(KindFailureTest, ObjectKinds);

TYPED_TEST(KindFailureTest, OpenOfAnUnknownNameIsNotFound)
{
    typedef typename TestFixture::Traits Traits;
    const auto e = thrownBy<KOVMSCSObjectNotFoundException>([this] { Traits::open(this->cluster, toWCHAR(u"No Such")); });
    expectClusterFailure(e, TypeParam::notFound, std::string("Open") + TypeParam::api + "()");
    this->expectFromKindFile(e, "open");
}

TYPED_TEST(KindFailureTest, StateOfAVanishedObjectIsNotFound)
{
    typedef typename TestFixture::Traits Traits;
    // Opened before the deletion, since opening by name afterwards would fail with the other code,
    // notFound.
    const auto handle = this->openExisting();
    ASSERT_TRUE(ClusterSimulation::deleteObject(TypeParam::object, TypeParam::existing));
    const auto e = thrownBy<KOVMSCSObjectNotFoundException>([&] { Traits::getState(handle); });
    expectClusterFailure(e, TypeParam::notAvailable, std::string(TypeParam::stateFunction) + "()");
    this->expectFromKindFile(e, "getState");
    // The handle outlives its object and still has to be closed. An exception here would fail the
    // test.
    Traits::close(handle);
}

TYPED_TEST(KindFailureTest, PropertiesOfAVanishedObjectAreNotFound)
{
    typedef typename TestFixture::Traits Traits;
    const auto handle = this->openExisting();
    ASSERT_TRUE(ClusterSimulation::deleteObject(TypeParam::object, TypeParam::existing));
    KOVMSCSPropertyMap map;
    // Goes in through KOVMSCS<>, one layer above the bindings, yet the exception must still name
    // the binding's clusterControl as its origin.
    const auto e = thrownBy<KOVMSCSObjectNotFoundException>(
        [&] { KOVMSCS<typename TypeParam::Kind>::getMSCSCommonProperties(handle, map); });
    expectClusterFailure(e, TypeParam::notAvailable, std::string(TypeParam::api) + "Control()");
    this->expectFromKindFile(e, "clusterControl");
    Traits::close(handle);
}

TYPED_TEST(KindFailureTest, AnotherCodeIsAClusterFailure)
{
    typedef typename TestFixture::Traits Traits;
    const auto handle = this->openExisting();
    // The object still exists; only the injected code says otherwise. This shows that the code,
    // not the function that failed, decides whether the exception means "not found".
    ClusterSimulation::failCall(TypeParam::stateFunction, 1, ERROR_ACCESS_DENIED);
    const auto e = thrownBy<KOVMSCSException>([&] { Traits::getState(handle); });
    expectClusterFailure(e, ERROR_ACCESS_DENIED, std::string(TypeParam::stateFunction) + "()");
    Traits::close(handle);
}

TYPED_TEST(KindFailureTest, AFailingCloseIsAFailureOfTheConnection)
{
    typedef typename TestFixture::Traits Traits;
    const auto handle = this->openExisting();
    // Injects the very code that getState reports as a missing object. From close it must arrive
    // as a KOVMSCSException, and the check passes 4020 explicitly where the other checks leave
    // that argument out.
    ClusterSimulation::failCall(std::string("Close") + TypeParam::api, 1, TypeParam::notAvailable);
    const auto e = thrownBy<KOVMSCSException>([&] { Traits::close(handle); });
    expectClusterFailure(e, TypeParam::notAvailable, std::string("Close") + TypeParam::api + "()", 4020);
    this->expectFromKindFile(e, "close");
    // The injected failure is used up by the first close, so this one goes through and releases
    // the handle.
    Traits::close(handle);
}

class ClusterKindTest : public BindingTest {};

// Feeds the cluster binding codes that mean "not found" for groups, resources and nodes. A cluster
// has no such case, so each must come out as a KOVMSCSException with its code unchanged.
TEST_F(ClusterKindTest, NeverRaisesNotFound)
{
    ClusterSimulation::failCall("ClusterControl", 1, ERROR_GROUP_NOT_FOUND);
    DWORD returned = 0;
    const auto control = thrownBy<KOVMSCSException>([&] {
        ClusterTraits::clusterControl(cluster, CLUSCTL_CLUSTER_GET_COMMON_PROPERTIES, nullptr, 0, nullptr, 0,
                                      &returned);
    });
    expectClusterFailure(control, ERROR_GROUP_NOT_FOUND, "ClusterControl()");
    expectRaisedBy(control, "KOVMSCSObjectTraits<KOVMSCSCluster>", "clusterControl");

    // The failed open returns no enumeration, hence the second, undisturbed open below.
    ClusterSimulation::failCall("ClusterOpenEnum", 1, ERROR_RESOURCE_NOT_AVAILABLE);
    const auto open = thrownBy<KOVMSCSException>([&] { ClusterTraits::openEnum(cluster, CLUSTER_ENUM_GROUP); });
    expectClusterFailure(open, ERROR_RESOURCE_NOT_AVAILABLE, "ClusterOpenEnum()");

    const HCLUSENUM enumeration = ClusterTraits::openEnum(cluster, CLUSTER_ENUM_NODE);
    ClusterSimulation::failCall("ClusterEnum", 1, ERROR_CLUSTER_NODE_NOT_FOUND);
    WCHAR name[16];
    DWORD count = 16;
    DWORD type = 0;
    const auto entry = thrownBy<KOVMSCSException>([&] { ClusterTraits::enumerate(enumeration, 0, &type, name, &count); });
    expectClusterFailure(entry, ERROR_CLUSTER_NODE_NOT_FOUND, "ClusterEnum()");

    // The enumeration stays open after this failure; the last line of the test closes it.
    ClusterSimulation::failCall("ClusterCloseEnum", 1, ERROR_ACCESS_DENIED);
    const auto close = thrownBy<KOVMSCSException>([&] { ClusterTraits::closeEnum(enumeration); });
    expectClusterFailure(close, ERROR_ACCESS_DENIED, "ClusterCloseEnum()");
    expectRaisedBy(close, "KOVMSCSObjectTraits<KOVMSCSCluster>", "closeEnum");
    ClusterTraits::closeEnum(enumeration);
}

TEST_F(BindingTest, InterfaceControlOfAVanishedInterfaceIsNotFound)
{
    // Injected instead of deleting the interface, because the fixture's handle is used. The
    // owner's name is read through a control call, so ClusterNetInterfaceControl is the function
    // to fail and the one named in the exception.
    ClusterSimulation::failCall("ClusterNetInterfaceControl", 1, ERROR_CLUSTER_NETINTERFACE_NOT_FOUND);
    WCHAR name[16];
    DWORD count = 16;
    const auto e = thrownBy<KOVMSCSObjectNotFoundException>(
        [&] { NetInterfaceTraits::getOwningNodeName(handles.netInterface, name, &count); });
    expectClusterFailure(e, ERROR_CLUSTER_NETINTERFACE_NOT_FOUND, "ClusterNetInterfaceControl()");
}

TEST_F(BindingTest, StateOfAGroupReadsNoNames)
{
    GroupTraits::getState(handles.group);
    ResourceTraits::getState(handles.resource);
    // Exactly one call per state read: the binding does not come back with a larger buffer, as
    // fetching the owner's name could require. The cleared log of SetUp makes the count exact.
    EXPECT_EQ(ClusterSimulation::callCount("GetClusterGroupState"), 1u);
    EXPECT_EQ(ClusterSimulation::callCount("GetClusterResourceState"), 1u);
}

}  // namespace
