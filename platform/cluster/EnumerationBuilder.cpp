/*
 * Turns a request to enumerate a cluster, or one of its objects, into a finished list of type and
 * name pairs. The requested type is a bit mask that is first checked against what the kind can
 * list; then one function per kind walks the object lists or id lists and copies the names out.
 * The entries hold copies and no pointers, so later changes to the cluster do not reach a list
 * already built. Nothing here changes the cluster.
 */
#include "EnumerationBuilder.h"

#include <algorithm>

namespace clustersim {
namespace {

// Keeps the list's own order and stamps the given type on every entry, whatever the object is;
// keep decides which objects are taken.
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

// Resolves ids to names in the order of the ids. An id that no longer leads to an object is
// skipped, so the result can be shorter than the id list.
void appendIds(std::vector<EnumEntry>& entries, const SimCluster& cluster, ObjectKind kind,
               const std::vector<ObjectId>& ids, DWORD type) {
    for (ObjectId id : ids) {
        if (const SimObject* object = cluster.find(kind, id)) entries.push_back({type, object->name});
    }
}

// A network without a Role property counts as internal. Otherwise the internal bit decides: role 3
// (internal and client) has it and passes, role 2 (client only) does not.
bool usedInternally(const SimNetwork& network) {
    const SimProperty* role = network.properties.find(false, u"Role");
    return role == nullptr || (role->number & ClusterNetworkRoleInternalUse) != 0;
}

// The mask of types that a kind can list. Zero for network interfaces and resource types makes
// validType refuse every request on them.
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

// The networks of internal communication, highest priority first.
void appendInternalNetworks(std::vector<EnumEntry>& entries, const SimCluster& cluster) {
    const auto& priority = cluster.networkPriority;
    // Priority ids that name no network, or a network not used internally, are passed over.
    for (ObjectId id : priority) {
        const SimNetwork* network = cluster.networks.find(id);
        if (network != nullptr && usedInternally(*network)) {
            entries.push_back({CLUSTER_ENUM_INTERNAL_NETWORK, network->name});
        }
    }
    // Internal networks that the priority list leaves out still have to appear, so they follow in
    // description order. With networks 1, 2 and 3 all internal and the priority 3, 1, the result
    // is 3, 1, 2.
    appendAll(entries, cluster.networks, CLUSTER_ENUM_INTERNAL_NETWORK, [&](const SimNetwork& network) {
        return usedInternally(network) && std::find(priority.begin(), priority.end(), network.id) == priority.end();
    });
}

// The internal networks are an enumeration of their own: the cluster refuses
// them combined with any other type.
bool validType(ObjectKind kind, DWORD type) {
    // One unknown bit is enough to refuse the whole request; the known bits beside it are not
    // served.
    if (type == 0 || (type & ~allowedTypes(kind)) != 0) return false;
    return kind != ObjectKind::Cluster || (type & CLUSTER_ENUM_INTERNAL_NETWORK) == 0 ||
           type == CLUSTER_ENUM_INTERNAL_NETWORK;
}

}  // namespace

std::optional<std::vector<EnumEntry>> EnumerationBuilder::build(const SimCluster& cluster, ObjectKind kind,
                                                                const SimObject* object, DWORD type) {
    // This check must come before the switch: the functions below ignore bits they do not know and
    // would answer a wrong type with an empty list instead of a refusal.
    if (!validType(kind, type)) return std::nullopt;
    switch (kind) {
        case ObjectKind::Cluster: return ofCluster(cluster, type);
        // The casts rely on kind and object belonging together, and object must not be null here
        // or in the cases below. Only the cluster case leaves it unread.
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
    // The order of these tests fixes the order of the result, however the caller composed the
    // mask. Each entry gets its single bit and not the mask, so a caller who asked for several
    // types can tell them apart.
    if (type & CLUSTER_ENUM_NODE) appendAll(entries, cluster.nodes, CLUSTER_ENUM_NODE);
    if (type & CLUSTER_ENUM_RESTYPE) appendAll(entries, cluster.resourceTypes, CLUSTER_ENUM_RESTYPE);
    if (type & CLUSTER_ENUM_RESOURCE) appendAll(entries, cluster.resources, CLUSTER_ENUM_RESOURCE);
    if (type & CLUSTER_ENUM_GROUP) appendAll(entries, cluster.groups, CLUSTER_ENUM_GROUP);
    if (type & CLUSTER_ENUM_NETWORK) appendAll(entries, cluster.networks, CLUSTER_ENUM_NETWORK);
    if (type & CLUSTER_ENUM_NETINTERFACE) appendAll(entries, cluster.netInterfaces, CLUSTER_ENUM_NETINTERFACE);
    if (type & CLUSTER_ENUM_INTERNAL_NETWORK) appendInternalNetworks(entries, cluster);
    return entries;
}

std::vector<EnumEntry> EnumerationBuilder::ofGroup(const SimCluster& cluster, const SimGroup& group, DWORD type) {
    std::vector<EnumEntry> entries;
    if (type & CLUSTER_GROUP_ENUM_CONTAINS) {
        appendIds(entries, cluster, ObjectKind::Resource, group.members, CLUSTER_GROUP_ENUM_CONTAINS);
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
    // The group may be missing; then nothing is listed under PROVIDES, while the other two types
    // are still answered.
    const SimGroup* group = cluster.groups.find(resource.group);
    if ((type & CLUSTER_RESOURCE_ENUM_PROVIDES) && group != nullptr) {
        // What depends on a resource lies in its group.
        for (const SimResource* other : cluster.membersOf(*group)) {
            const auto& dependencies = other->dependencies;
            // No resource stores who depends on it, so the dependency lists are searched
            // backwards. Only direct dependents count: if A depends on B and B on C, then C
            // provides for B but not for A.
            if (std::find(dependencies.begin(), dependencies.end(), resource.id) != dependencies.end()) {
                entries.push_back({CLUSTER_RESOURCE_ENUM_PROVIDES, other->name});
            }
        }
    }
    if (type & CLUSTER_RESOURCE_ENUM_NODES) {
        appendIds(entries, cluster, ObjectKind::Node, resource.possibleOwners, CLUSTER_RESOURCE_ENUM_NODES);
    }
    return entries;
}

std::vector<EnumEntry> EnumerationBuilder::interfacesOf(const SimCluster& cluster, ObjectKind kind, ObjectId id,
                                                        DWORD type) {
    std::vector<EnumEntry> entries;
    // Nodes and networks share this function because an interface holds the id of both; kind
    // selects which one is compared. The requested type is copied into the entries as it came,
    // without being split into bits.
    appendAll(entries, cluster.netInterfaces, type, [&](const SimNetInterface& netInterface) {
        return (kind == ObjectKind::Node ? netInterface.node : netInterface.network) == id;
    });
    return entries;
}

}  // namespace clustersim
