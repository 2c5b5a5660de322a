#ifndef CLUSTERDESCRIPTION_H
#define CLUSTERDESCRIPTION_H

// What a simulated cluster is made of, as plain values: read from a JSON
// description or built in code by a test. Texts are UTF-8; objects keep the
// order in which they are described.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ClusterSimExport.h"
#include "windows.h"
#include "clusapi.h"

namespace clustersim {

enum class PropertyFormat {
    Binary = CLUSPROP_FORMAT_BINARY,
    Dword = CLUSPROP_FORMAT_DWORD,
    Sz = CLUSPROP_FORMAT_SZ,
    ExpandSz = CLUSPROP_FORMAT_EXPAND_SZ,
    MultiSz = CLUSPROP_FORMAT_MULTI_SZ,
    ULargeInteger = CLUSPROP_FORMAT_ULARGE_INTEGER,
    Long = CLUSPROP_FORMAT_LONG
};

// One property value. `number` holds DWORD, LONG (its 32 bits) and
// ULARGE_INTEGER values; `text` SZ and EXPAND_SZ; `texts` MULTI_SZ; `bytes` BINARY.
struct CLUSTERSIM_API PropertyDescription {
    std::string name;
    PropertyFormat format = PropertyFormat::Sz;
    uint64_t number = 0;
    std::string text;
    std::vector<std::string> texts;
    std::vector<uint8_t> bytes;
    bool readOnly = false;

    static PropertyDescription dword(const std::string& name, DWORD value);
    static PropertyDescription longValue(const std::string& name, LONG value);
    static PropertyDescription ularge(const std::string& name, uint64_t value);
    static PropertyDescription sz(const std::string& name, const std::string& value);
    static PropertyDescription expandSz(const std::string& name, const std::string& value);
    static PropertyDescription multiSz(const std::string& name, const std::vector<std::string>& values);
    static PropertyDescription binary(const std::string& name, const std::vector<uint8_t>& value);
};

struct ObjectDescription {
    std::string name;
    std::vector<PropertyDescription> commonProperties;
    std::vector<PropertyDescription> privateProperties;
};

struct ResourceTypeDescription : ObjectDescription {};

struct NodeDescription : ObjectDescription {
    CLUSTER_NODE_STATE state = ClusterNodeUp;
};

struct NetworkDescription : ObjectDescription {
    CLUSTER_NETWORK_STATE state = ClusterNetworkUp;
};

struct NetInterfaceDescription : ObjectDescription {
    std::string node;
    std::string network;
    CLUSTER_NETINTERFACE_STATE state = ClusterNetInterfaceUp;
};

struct GroupDescription : ObjectDescription {
    std::string owner;
    std::vector<std::string> preferredOwners;
    CLUSTER_GROUP_STATE state = ClusterGroupOnline;
};

struct ResourceDescription : ObjectDescription {
    std::string group;
    std::string type;
    CLUSTER_RESOURCE_STATE state = ClusterResourceOnline;
    // Absent: every node of the cluster, as for a resource the cluster creates.
    std::optional<std::vector<std::string>> possibleOwners;
    std::vector<std::string> dependsOn;
};

struct VersionDescription {
    WORD major = 5;
    WORD minor = 2;
    WORD build = 3790;
    std::string vendor = "KOV Cluster Simulation";
    std::string servicePack = "Service Pack 2";
    DWORD highestVersion = CLUSTER_MAKE_VERSION(5, 3790);
    DWORD lowestVersion = CLUSTER_MAKE_VERSION(5, 3790);
    DWORD flags = 0;
};

struct QuorumDescription {
    std::string resource;  // empty: the cluster has no quorum resource
    std::string device;
    DWORD maxLogSize = 4 * 1024 * 1024;
};

// The whole cluster. The add* helpers append an object and return it for
// further settings; the reference is valid until the next add of that kind.
struct CLUSTERSIM_API ClusterDescription : ObjectDescription {
    VersionDescription version;
    QuorumDescription quorum;
    // When true every object also carries the common properties that a
    // cluster gives each kind (PersistentState, Description, ...).
    bool standardProperties = true;
    std::vector<ResourceTypeDescription> resourceTypes;
    std::vector<NodeDescription> nodes;
    std::vector<NetworkDescription> networks;
    // Networks in the order the cluster prefers them for its internal
    // communication; internal networks not named follow in description order.
    std::vector<std::string> networkPriority;
    std::vector<NetInterfaceDescription> netInterfaces;
    std::vector<GroupDescription> groups;
    std::vector<ResourceDescription> resources;

    ResourceTypeDescription& addResourceType(const std::string& typeName);
    NodeDescription& addNode(const std::string& nodeName);
    NetworkDescription& addNetwork(const std::string& networkName);
    NetInterfaceDescription& addNetInterface(const std::string& interfaceName, const std::string& nodeName,
                                             const std::string& networkName);
    GroupDescription& addGroup(const std::string& groupName, const std::string& ownerNode);
    ResourceDescription& addResource(const std::string& resourceName, const std::string& groupName,
                                     const std::string& typeName);
};

}  // namespace clustersim

#endif
