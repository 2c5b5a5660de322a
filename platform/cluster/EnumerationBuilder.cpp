#include "EnumerationBuilder.h"

namespace clustersim {
namespace {

template <class T, class Keep>
void appendAll(std::vector<EnumEntry>& entries, const SimObjectList<T>& list, DWORD type, Keep keep) {
    for (const auto& object : list) {
        if (keep(*object)) entries.push_back({type, object->name});
    }
}

template <class T>
void appendAll(std::vector<EnumEntry>& entries, const SimObjectList<T>& list, DWORD type) {
    appendAll(entries, list, type, [](const T&) { return true; });
}

void appendIds(std::vector<EnumEntry>& entries, const SimCluster& cluster, ObjectKind kind,
               const std::vector<ObjectId>& ids, DWORD type) {
    for (ObjectId id : ids) {
        if (const SimObject* object = cluster.find(kind, id)) entries.push_back({type, object->name});
    }
}

bool usedInternally(const SimNetwork& network) {
    const SimProperty* role = network.properties.find(false, u"Role");
    return role == nullptr || (role->number & ClusterNetworkRoleInternalUse) != 0;
}

DWORD allowedTypes(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Cluster: return CLUSTER_ENUM_ALL | CLUSTER_ENUM_INTERNAL_NETWORK;
        case ObjectKind::Group: return CLUSTER_GROUP_ENUM_ALL;
        case ObjectKind::Resource: return CLUSTER_RESOURCE_ENUM_ALL;
        case ObjectKind::Node: return CLUSTER_NODE_ENUM_ALL;
        case ObjectKind::Network: return CLUSTER_NETWORK_ENUM_ALL;
        case ObjectKind::NetInterface:
        case ObjectKind::ResourceType: break;
    }
    return 0;
}

}  // namespace

std::optional<std::vector<EnumEntry>> EnumerationBuilder::build(const SimCluster& cluster, ObjectKind kind,
                                                                const SimObject* object, DWORD type) {
    if (type == 0 || (type & ~allowedTypes(kind)) != 0) return std::nullopt;
    switch (kind) {
        case ObjectKind::Cluster: return ofCluster(cluster, type);
        case ObjectKind::Group: return ofGroup(cluster, *static_cast<const SimGroup*>(object), type);
        case ObjectKind::Resource: return ofResource(cluster, *static_cast<const SimResource*>(object), type);
        case ObjectKind::Node:
        case ObjectKind::Network: return interfacesOf(cluster, kind, object->id, type);
        case ObjectKind::NetInterface:
        case ObjectKind::ResourceType: break;
    }
    return std::nullopt;
}

std::vector<EnumEntry> EnumerationBuilder::ofCluster(const SimCluster& cluster, DWORD type) {
    std::vector<EnumEntry> entries;
    if (type & CLUSTER_ENUM_NODE) appendAll(entries, cluster.nodes, CLUSTER_ENUM_NODE);
    if (type & CLUSTER_ENUM_RESTYPE) appendAll(entries, cluster.resourceTypes, CLUSTER_ENUM_RESTYPE);
    if (type & CLUSTER_ENUM_RESOURCE) appendAll(entries, cluster.resources, CLUSTER_ENUM_RESOURCE);
    if (type & CLUSTER_ENUM_GROUP) appendAll(entries, cluster.groups, CLUSTER_ENUM_GROUP);
    if (type & CLUSTER_ENUM_NETWORK) appendAll(entries, cluster.networks, CLUSTER_ENUM_NETWORK);
    if (type & CLUSTER_ENUM_NETINTERFACE) appendAll(entries, cluster.netInterfaces, CLUSTER_ENUM_NETINTERFACE);
    if (type & CLUSTER_ENUM_INTERNAL_NETWORK) {
        appendAll(entries, cluster.networks, CLUSTER_ENUM_INTERNAL_NETWORK, usedInternally);
    }
    return entries;
}

std::vector<EnumEntry> EnumerationBuilder::ofGroup(const SimCluster& cluster, const SimGroup& group, DWORD type) {
    std::vector<EnumEntry> entries;
    if (type & CLUSTER_GROUP_ENUM_CONTAINS) {
        appendAll(entries, cluster.resources, CLUSTER_GROUP_ENUM_CONTAINS,
                  [&](const SimResource& resource) { return resource.group == group.id; });
    }
    if (type & CLUSTER_GROUP_ENUM_NODES) {
        appendIds(entries, cluster, ObjectKind::Node, group.preferredOwners, CLUSTER_GROUP_ENUM_NODES);
    }
    return entries;
}

std::vector<EnumEntry> EnumerationBuilder::ofResource(const SimCluster& cluster, const SimResource& resource,
                                                      DWORD type) {
    std::vector<EnumEntry> entries;
    if (type & CLUSTER_RESOURCE_ENUM_DEPENDS) {
        appendIds(entries, cluster, ObjectKind::Resource, resource.dependencies, CLUSTER_RESOURCE_ENUM_DEPENDS);
    }
    if (type & CLUSTER_RESOURCE_ENUM_PROVIDES) {
        appendAll(entries, cluster.resources, CLUSTER_RESOURCE_ENUM_PROVIDES, [&](const SimResource& other) {
            for (ObjectId dependency : other.dependencies) {
                if (dependency == resource.id) return true;
            }
            return false;
        });
    }
    if (type & CLUSTER_RESOURCE_ENUM_NODES) {
        appendIds(entries, cluster, ObjectKind::Node, resource.possibleOwners, CLUSTER_RESOURCE_ENUM_NODES);
    }
    return entries;
}

std::vector<EnumEntry> EnumerationBuilder::interfacesOf(const SimCluster& cluster, ObjectKind kind, ObjectId id,
                                                        DWORD type) {
    std::vector<EnumEntry> entries;
    appendAll(entries, cluster.netInterfaces, type, [&](const SimNetInterface& netInterface) {
        return (kind == ObjectKind::Node ? netInterface.node : netInterface.network) == id;
    });
    return entries;
}

}  // namespace clustersim
