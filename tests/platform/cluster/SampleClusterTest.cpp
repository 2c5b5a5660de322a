// The shipped sample cluster, read through the cluster API as the adapter
// reads a real one: what it holds and in which order.
#include "ClusterTestSupport.h"

#include <cstring>

using namespace clustertest;

namespace {

// Reads the sample cluster through the cluster API and pins down its names, their order, and the
// states and values of its objects. The enumeration helpers open a handle, collect the names with
// enumNames and close it again, so a test sees only the resulting list. Expected values are
// literals, so a change to the sample description needs a matching change here. Where the sample
// cannot show a rule, such as network priority or case folding, the test installs a description of
// its own.
class SampleClusterTest : public ClusterTest {
protected:
    // types, when given, receives the type code of each name at the same index, which matters once
    // type combines several kinds.
    std::vector<std::string> clusterEnum(DWORD type, std::vector<DWORD>* types = nullptr) {
        HCLUSENUM handle = ClusterOpenEnum(cluster, type);
        EXPECT_NE(handle, nullptr);
        const auto names = enumNames(ClusterEnum, handle, types);
        // Checks the announced count against the names actually read, on each use of this helper.
        EXPECT_EQ(ClusterGetEnumCount(handle), names.size());
        EXPECT_EQ(ClusterCloseEnum(handle), static_cast<DWORD>(ERROR_SUCCESS));
        return names;
    }

    std::vector<std::string> groupEnum(const char* group, DWORD type) {
        // The converted name is a temporary that lives until the end of this statement, long
        // enough for the call.
        HGROUP handle = OpenClusterGroup(cluster, u16(group).c_str());
        EXPECT_NE(handle, nullptr);
        HGROUPENUM enumeration = ClusterGroupOpenEnum(handle, type);
        const auto names = enumNames(ClusterGroupEnum, enumeration);
        // The enumeration is closed before the group it was opened on; the group handle stays open
        // while names are read.
        EXPECT_EQ(ClusterGroupCloseEnum(enumeration), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_TRUE(CloseClusterGroup(handle));
        return names;
    }

    // Works like groupEnum, in the same order of opening and closing, for a resource's
    // dependencies, dependents or possible owners.
    std::vector<std::string> resourceEnum(const char* resource, DWORD type) {
        HRESOURCE handle = OpenClusterResource(cluster, u16(resource).c_str());
        EXPECT_NE(handle, nullptr);
        HRESENUM enumeration = ClusterResourceOpenEnum(handle, type);
        const auto names = enumNames(ClusterResourceEnum, enumeration);
        EXPECT_EQ(ClusterResourceCloseEnum(enumeration), static_cast<DWORD>(ERROR_SUCCESS));
        EXPECT_TRUE(CloseClusterResource(handle));
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(SampleClusterTest, ClusterObjectsComeInDescriptionOrder) {
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_NODE), (Names{"NODE1", "NODE2"}));
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_GROUP),
              (Names{"Cluster Group", "KOV Adapter Group", "Web Group", "Database Group"}));
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_NETWORK), (Names{"Public", "Private"}));
    // Ordered by node first and then by network, so both interfaces of NODE1 come before those of
    // NODE2.
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_NETINTERFACE),
              (Names{"NODE1 - Public", "NODE1 - Private", "NODE2 - Public", "NODE2 - Private"}));
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_RESTYPE).size(), 6u);
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_RESOURCE).size(), 14u);
}

TEST_F(SampleClusterTest, AllTypesAtOnceAreGroupedByTypeWithTheirTypeCodes) {
    std::vector<DWORD> types;
    const auto names = clusterEnum(CLUSTER_ENUM_NODE | CLUSTER_ENUM_NETWORK, &types);
    EXPECT_EQ(names, (Names{"NODE1", "NODE2", "Public", "Private"}));
    EXPECT_EQ(types,
              (std::vector<DWORD>{CLUSTER_ENUM_NODE, CLUSTER_ENUM_NODE, CLUSTER_ENUM_NETWORK, CLUSTER_ENUM_NETWORK}));
    // Nodes, resource types, resources, groups, networks and interfaces: 32 in all. The two
    // internal networks are not counted again, as CLUSTER_ENUM_ALL does not cover that
    // enumeration.
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_ALL).size(), 2u + 6u + 14u + 4u + 2u + 4u);
}

TEST_F(SampleClusterTest, InternalNetworksAreThoseWithTheInternalRole) {
    // Both sample networks are used internally, so this equals the plain network list; the
    // priority test below has one that is not.
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_INTERNAL_NETWORK), (Names{"Public", "Private"}));
}

// The internal networks are an enumeration of their own.
TEST_F(SampleClusterTest, InternalNetworksWithOtherTypesAreRefused) {
    for (DWORD other : {DWORD{CLUSTER_ENUM_NETWORK}, DWORD{CLUSTER_ENUM_NODE}, DWORD{CLUSTER_ENUM_ALL}}) {
        // Cleared in each round, so that the error checked below cannot be left over from the
        // round before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(ClusterOpenEnum(cluster, CLUSTER_ENUM_INTERNAL_NETWORK | other), nullptr) << other;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER)) << other;
    }
}

// Highest priority first; internal networks without a priority follow in
// description order, and a network that is not used internally never shows.
TEST_F(SampleClusterTest, InternalNetworksComeInPriorityOrder) {
    const char* const description = R"({"name":"C","nodes":[{"name":"N1"}],
        "networks":[{"name":"Public"},{"name":"Backup"},{"name":"Clients","commonProperties":{"Role":2}},
                    {"name":"Private"},{"name":"Heartbeat"}],
        "networkPriority":["Private","Clients","Public"]})";
    ASSERT_EQ(ClusterSimulation::installDescriptionText(description), "");
    // The priority list reads Private, Clients, Public. Clients drops out because of its Role, and
    // Backup and Heartbeat, which have no priority, follow in the order described.
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_INTERNAL_NETWORK), (Names{"Private", "Public", "Backup", "Heartbeat"}));
    // The plain network enumeration ignores priority and role: it keeps the order described and
    // includes Clients.
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_NETWORK), (Names{"Public", "Backup", "Clients", "Private", "Heartbeat"}));
    ASSERT_TRUE(ClusterSimulation::deleteObject(clustersim::ObjectKind::Network, "Private"));
    // Deleting a network also takes it out of the priority order; the rest keep their places.
    EXPECT_EQ(clusterEnum(CLUSTER_ENUM_INTERNAL_NETWORK), (Names{"Public", "Backup", "Heartbeat"}));
}

TEST_F(SampleClusterTest, GroupsListTheirResourcesAndPreferredOwners) {
    EXPECT_EQ(groupEnum("Cluster Group", CLUSTER_GROUP_ENUM_CONTAINS),
              (Names{"Cluster IP Address", "Cluster Name", "Disk Q:"}));
    // Preferred owners come in order of preference, so NODE2 precedes NODE1 here although the
    // cluster lists NODE1 first.
    EXPECT_EQ(groupEnum("Web Group", CLUSTER_GROUP_ENUM_NODES), (Names{"NODE2", "NODE1"}));
    EXPECT_EQ(groupEnum("Database Group", CLUSTER_GROUP_ENUM_NODES), (Names{"NODE1"}));
}

TEST_F(SampleClusterTest, ResourcesListDependenciesDependentsAndPossibleOwners) {
    EXPECT_EQ(resourceEnum("Web Server", CLUSTER_RESOURCE_ENUM_DEPENDS), (Names{"Web Name", "Web Disk"}));
    // The same relation seen from the other end: Web Server depends on Web Disk, so Web Disk lists
    // Web Server among its dependents.
    EXPECT_EQ(resourceEnum("Web Disk", CLUSTER_RESOURCE_ENUM_PROVIDES), (Names{"Web Content", "Web Server"}));
    EXPECT_EQ(resourceEnum("Web Server", CLUSTER_RESOURCE_ENUM_NODES), (Names{"NODE1", "NODE2"}));
    // DB Server may run on one node only, while Web Server above may run on both.
    EXPECT_EQ(resourceEnum("DB Server", CLUSTER_RESOURCE_ENUM_NODES), (Names{"NODE1"}));
}

TEST_F(SampleClusterTest, NodesAndNetworksListTheirInterfaces) {
    HNODE node = OpenClusterNode(cluster, u"NODE2");
    // As in the helpers, the enumeration is closed before the node it belongs to.
    HNODEENUM nodeEnum = ClusterNodeOpenEnum(node, CLUSTER_NODE_ENUM_NETINTERFACES);
    EXPECT_EQ(enumNames(ClusterNodeEnum, nodeEnum), (Names{"NODE2 - Public", "NODE2 - Private"}));
    EXPECT_EQ(ClusterNodeCloseEnum(nodeEnum), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(CloseClusterNode(node));

    HNETWORK network = OpenClusterNetwork(cluster, u"Private");
    HNETWORKENUM networkEnum = ClusterNetworkOpenEnum(network, CLUSTER_NETWORK_ENUM_NETINTERFACES);
    // Seen from the network there is one interface for each node, whereas the node above lists one
    // for each network.
    EXPECT_EQ(enumNames(ClusterNetworkEnum, networkEnum), (Names{"NODE1 - Private", "NODE2 - Private"}));
    EXPECT_EQ(ClusterNetworkCloseEnum(networkEnum), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_TRUE(CloseClusterNetwork(network));
}

TEST_F(SampleClusterTest, StatesAndOwnerNames) {
    HGROUP group = OpenClusterGroup(cluster, u"Web Group");
    WCHAR node[32];
    // Goes in as the buffer size in characters and comes back as the length of the name without
    // its NUL, 5 for "NODE2".
    DWORD length = 32;
    EXPECT_EQ(GetClusterGroupState(group, node, &length), ClusterGroupOnline);
    EXPECT_EQ(std::u16string(node), u"NODE2");
    EXPECT_EQ(length, 5u);
    EXPECT_TRUE(CloseClusterGroup(group));

    HRESOURCE resource = OpenClusterResource(cluster, u"DB Server");
    WCHAR owner[32];
    WCHAR holder[32];
    DWORD ownerLength = 32;
    DWORD holderLength = 32;
    // One call answers three questions: the state, the node that owns the resource and the group
    // that holds it. Each name has its own buffer and length.
    EXPECT_EQ(GetClusterResourceState(resource, owner, &ownerLength, holder, &holderLength), ClusterResourceOffline);
    EXPECT_EQ(std::u16string(owner), u"NODE1");
    EXPECT_EQ(std::u16string(holder), u"Database Group");
    // A caller that wants only the state may pass null for both names and their lengths.
    EXPECT_EQ(GetClusterResourceState(resource, nullptr, nullptr, nullptr, nullptr), ClusterResourceOffline);
    EXPECT_TRUE(CloseClusterResource(resource));

    HNODE nodeHandle = OpenClusterNode(cluster, u"NODE1");
    EXPECT_EQ(GetClusterNodeState(nodeHandle), ClusterNodeUp);
    EXPECT_TRUE(CloseClusterNode(nodeHandle));
    HNETWORK network = OpenClusterNetwork(cluster, u"Public");
    EXPECT_EQ(GetClusterNetworkState(network), ClusterNetworkUp);
    EXPECT_TRUE(CloseClusterNetwork(network));
    HNETINTERFACE netInterface = OpenClusterNetInterface(cluster, u"NODE1 - Public");
    EXPECT_EQ(GetClusterNetInterfaceState(netInterface), ClusterNetInterfaceUp);
    EXPECT_TRUE(CloseClusterNetInterface(netInterface));
}

TEST_F(SampleClusterTest, InterfacesNameTheirNodeAndNetwork) {
    HNETINTERFACE netInterface = OpenClusterNetInterface(cluster, u"NODE2 - Private");
    const auto node = controlOutput(ClusterNetInterfaceControl, netInterface, CLUSCTL_NETINTERFACE_GET_NODE);
    const auto network = controlOutput(ClusterNetInterfaceControl, netInterface, CLUSCTL_NETINTERFACE_GET_NETWORK);
    EXPECT_EQ(textOf(node), u"NODE2");
    // Control calls count bytes, not characters: 5 letters and the NUL at 2 bytes each make 12.
    EXPECT_EQ(node.size(), 12u) << "the name and its NUL, in bytes";
    EXPECT_EQ(textOf(network), u"Private");
    EXPECT_TRUE(CloseClusterNetInterface(netInterface));
}

TEST_F(SampleClusterTest, ResourceTypeControl) {
    HRESOURCE resource = OpenClusterResource(cluster, u"KOV Adapter Service");
    EXPECT_EQ(textOf(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_RESOURCE_TYPE)),
              u"Generic Service");
    EXPECT_TRUE(CloseClusterResource(resource));
}

TEST_F(SampleClusterTest, AdapterServiceCarriesItsServiceName) {
    HRESOURCE resource = OpenClusterResource(cluster, u"KOV Adapter Service");
    const auto list =
        parseList(controlOutput(ClusterResourceControl, resource, CLUSCTL_RESOURCE_GET_PRIVATE_PROPERTIES));
    const ListedProperty* serviceName = list.find("ServiceName");
    ASSERT_NE(serviceName, nullptr);
    // A plain text has a single value; an expandable one would bring its expanded form as a
    // second.
    ASSERT_EQ(serviceName->values.size(), 1u);
    EXPECT_EQ(serviceName->values[0].syntax, static_cast<DWORD>(CLUSPROP_SYNTAX_LIST_VALUE_SZ));
    EXPECT_EQ(textOf(serviceName->values[0].data), u"KOVAdapter");
    EXPECT_TRUE(CloseClusterResource(resource));
}

TEST_F(SampleClusterTest, ClusterInformationAndVersion) {
    CLUSTERVERSIONINFO version;
    // Filled with a pattern, so that a field the call leaves unwritten shows up: dwReserved is 0
    // below only because the call set it.
    std::memset(&version, 0xCC, sizeof version);
    // Set after the fill, which would overwrite it. The call goes by this size to know which
    // structure the caller has.
    version.dwVersionInfoSize = sizeof version;
    WCHAR name[32];
    DWORD length = 32;
    ASSERT_EQ(GetClusterInformation(cluster, name, &length, &version), static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(std::u16string(name), u"KOVCLUSTER");
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(version.MajorVersion, 5);
    EXPECT_EQ(version.MinorVersion, 2);
    EXPECT_EQ(version.BuildNumber, 3790);
    EXPECT_EQ(std::u16string(version.szCSDVersion), u"Service Pack 2");
    EXPECT_EQ(std::u16string(version.szVendorId), u"KOV Cluster Simulation");
    // The highest version combines the major version with the build number, 5 and 3790, and leaves
    // out the minor version 2.
    EXPECT_EQ(version.dwClusterHighestVersion, CLUSTER_MAKE_VERSION(5, 3790));
    EXPECT_EQ(version.dwReserved, 0u);
}

TEST_F(SampleClusterTest, QuorumResource) {
    WCHAR resource[32];
    WCHAR device[32];
    DWORD resourceLength = 32;
    DWORD deviceLength = 32;
    DWORD logSize = 0;
    // The resource name and the device path each have a buffer and a length of their own; the log
    // size comes back as a plain number.
    ASSERT_EQ(GetClusterQuorumResource(cluster, resource, &resourceLength, device, &deviceLength, &logSize),
              static_cast<DWORD>(ERROR_SUCCESS));
    EXPECT_EQ(std::u16string(resource), u"Disk Q:");
    EXPECT_EQ(std::u16string(device), u"Q:\\MSCS\\");
    // 4 MiB, as 4 * 1024 * 1024 is 4194304.
    EXPECT_EQ(logSize, 4194304u);
}

TEST_F(SampleClusterTest, OpenByClusterOrNodeNameIgnoringCase) {
    // The third name is a node's: opening by a member node reaches the cluster as well.
    for (const char16_t* name : {u"KOVCLUSTER", u"kovcluster", u"node2"}) {
        HCLUSTER other = OpenCluster(name);
        EXPECT_NE(other, nullptr);
        EXPECT_TRUE(CloseCluster(other));
    }
    // The names of objects inside the cluster are matched without regard to case too.
    HGROUP group = OpenClusterGroup(cluster, u"web group");
    EXPECT_NE(group, nullptr);
    EXPECT_TRUE(CloseClusterGroup(group));
}

// A name as the description writes it (UTF-8) and as a caller asks for it,
// in the API's UTF-16 and in UTF-8.
struct CaseBlindName {
    // Becomes part of the test's name, so it may hold only letters and digits and must differ from
    // case to case.
    const char* label;
    const char* described;
    const char16_t* asked;
    // Has to spell the same text as asked, since this form is used to describe the second group
    // and is quoted in the expected message.
    const char* askedUtf8;
};

// Runs its test once for each CaseBlindName, with a fresh fixture each time.
class UnicodeCaseTest : public ClusterTest, public ::testing::WithParamInterface<CaseBlindName> {};

// Names compare by their full Unicode case folding, not by ASCII letters
// alone: the object is found, and a second object of the same name refused.
TEST_P(UnicodeCaseTest, NamesMatchWhateverTheCaseOfTheirLetters) {
    clustersim::ClusterDescription description;
    description.name = "C";
    description.addNode("N1");
    description.addGroup(GetParam().described, "N1");
    install(description);
    // The description holds one spelling and the caller asks with another, so an exact comparison
    // would return null.
    HGROUP group = OpenClusterGroup(cluster, GetParam().asked);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(CloseClusterGroup(group));

    // description still holds the first group, so this one becomes groups[1], counted from 0. A
    // description with two names that fold to the same text is refused as a whole.
    description.addGroup(GetParam().askedUtf8, "N1");
    // The message quotes the second spelling as it was written, not the folded form or the name it
    // collides with.
    EXPECT_EQ(ClusterSimulation::installDescription(description),
              std::string("cluster description \"<built in code>\": groups[1].name: duplicate group name \"") +
                  GetParam().askedUtf8 + "\"");
}

// The cases grow harder. "ß" folds to "ss", so 6 letters must match 7 and comparing letter by
// letter is not enough. The Deseret letter lies beyond U+FFFF, so it takes two UTF-16 units and
// four UTF-8 bytes and has to be folded as one. The literal in SharpS is split before "e" because
// e is a hex digit and would otherwise be read as part of \x9f.
INSTANTIATE_TEST_SUITE_P(
    Names, UnicodeCaseTest,
    ::testing::Values(CaseBlindName{"Umlaut", "Gruppe \xc3\x84rger", u"GRUPPE \u00e4RGER", "GRUPPE \xc3\xa4RGER"},
                      CaseBlindName{"Cyrillic", "\xd0\x93\xd1\x80\xd1\x83\xd0\xbf\xd0\xbf\xd0\xb0",
                                    u"\u0433\u0420\u0423\u041f\u041f\u0410",
                                    "\xd0\xb3\xd0\xa0\xd0\xa3\xd0\x9f\xd0\x9f\xd0\x90"},
                      CaseBlindName{"SharpS", "Stra\xc3\x9f" "e", u"STRASSE", "STRASSE"},
                      CaseBlindName{"Deseret", "\xf0\x90\x90\x80", u"\U00010428", "\xf0\x90\x90\xa8"}),
    [](const ::testing::TestParamInfo<CaseBlindName>& name) { return std::string(name.param.label); });

}  // namespace
