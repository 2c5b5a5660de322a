/*
 * Looks up, links and deletes the objects of the in-memory cluster. Objects refer to each other by
 * id, so a deletion has to clear the id from the lists of others as well as drop the object. The
 * public remove chooses the steps for each kind, and its helpers append what they delete to one
 * shared result, reading names while the objects still exist.
 */
#include "SimCluster.h"

#include <algorithm>
#include <set>

namespace clustersim {
namespace {

void eraseId(std::vector<ObjectId>& ids, ObjectId id) { ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end()); }

// Key is a name or an id and selects the matching find of the list. The cluster itself is in no
// list, so that kind gives nullptr and callers such as propertiesOf treat it beforehand.
template <class Key>
SimObject* findIn(const SimCluster& cluster, ObjectKind kind, const Key& key) {
    switch (kind) {
        case ObjectKind::ResourceType: return cluster.resourceTypes.find(key);
        case ObjectKind::Node: return cluster.nodes.find(key);
        case ObjectKind::Network: return cluster.networks.find(key);
        case ObjectKind::NetInterface: return cluster.netInterfaces.find(key);
        case ObjectKind::Group: return cluster.groups.find(key);
        case ObjectKind::Resource: return cluster.resources.find(key);
        case ObjectKind::Cluster: break;
    }
    return nullptr;
}

}  // namespace

SimObject* SimCluster::find(ObjectKind kind, const std::u16string& objectName) const {
    return findIn(*this, kind, objectName);
}

SimObject* SimCluster::find(ObjectKind kind, ObjectId id) const { return findIn(*this, kind, id); }

std::u16string SimCluster::nameOf(ObjectKind kind, ObjectId id) const {
    const SimObject* object = find(kind, id);
    return object ? object->name : std::u16string();
}

PropertyTable* SimCluster::propertiesOf(ObjectKind kind, const std::u16string& objectName) {
    if (kind == ObjectKind::Cluster) return &properties;
    SimObject* object = find(kind, objectName);
    return object ? &object->properties : nullptr;
}

bool SimCluster::answersTo(const std::u16string& clusterOrNodeName) const {
    return Utf16Text::equalNoCase(name, clusterOrNodeName) || nodes.find(clusterOrNodeName) != nullptr;
}

// Writes both directions of the link, which must agree: removeResource goes from the resource to
// its group and then erases the id from that group's members. The resource must not be in another
// group yet, since nothing here takes it out of one.
void SimCluster::join(SimResource& resource, SimGroup& group) {
    resource.group = group.id;
    group.members.push_back(resource.id);
}

std::vector<SimResource*> SimCluster::membersOf(const SimGroup& group) const {
    std::vector<SimResource*> members;
    for (ObjectId id : group.members) {
        if (SimResource* resource = resources.find(id)) members.push_back(resource);
    }
    return members;
}

// The walk starts from the dependencies and not from the resource itself, so asking with the
// resource's own id tells whether it lies on a cycle. If A depends on B and B on A, the walk from
// A takes B, adds A, then meets A and answers true.
bool SimCluster::dependsOn(const SimResource& resource, ObjectId other) const {
    std::vector<ObjectId> pending(resource.dependencies);
    std::set<ObjectId> seen;
    while (!pending.empty()) {
        const ObjectId id = pending.back();
        pending.pop_back();
        if (id == other) return true;
        // Without this test a cycle that does not contain the other resource would keep the loop
        // running forever.
        if (!seen.insert(id).second) continue;
        const SimResource* dependency = resources.find(id);
        if (dependency == nullptr) continue;
        pending.insert(pending.end(), dependency->dependencies.begin(), dependency->dependencies.end());
    }
    return false;
}

std::vector<Removed> SimCluster::remove(ObjectKind kind, ObjectId id) {
    std::vector<Removed> removed;
    const SimObject* object = find(kind, id);
    if (object == nullptr || kind == ObjectKind::Cluster) return removed;
    // Copies the name now, because the object is gone by the time the entry is added to the
    // result.
    const Removed self{kind, object->name, {}};
    switch (kind) {
        case ObjectKind::ResourceType: resourceTypes.remove(id); break;
        case ObjectKind::Node: removeNode(id, removed); break;
        case ObjectKind::Network:
            removeInterfacesOf(ObjectKind::Network, id, removed);
            eraseId(networkPriority, id);
            networks.remove(id);
            break;
        case ObjectKind::NetInterface: netInterfaces.remove(id); break;
        case ObjectKind::Group: {
            // A copy is needed: removeResource erases each id from the group's own member list
            // while this loop runs.
            const std::vector<ObjectId> members = static_cast<const SimGroup*>(object)->members;
            for (ObjectId member : members) removeResource(member, removed);
            groups.remove(id);
            break;
        }
        case ObjectKind::Resource: {
            removeResource(id, removed);
            // removeResource has already recorded the resource with its group, so going on to the
            // common end would list it twice.
            return removed;
        }
        case ObjectKind::Cluster: break;
    }
    removed.push_back(self);
    return removed;
}

void SimCluster::removeInterfacesOf(ObjectKind kind, ObjectId id, std::vector<Removed>& removed) {
    netInterfaces.removeIf([&](const SimNetInterface& netInterface) {
        // A kind other than Node is taken as Network, so callers pass just these two.
        const bool attached = (kind == ObjectKind::Node ? netInterface.node : netInterface.network) == id;
        if (attached) removed.push_back({ObjectKind::NetInterface, netInterface.name, {}});
        return attached;
    });
}

void SimCluster::removeNode(ObjectId id, std::vector<Removed>& removed) {
    removeInterfacesOf(ObjectKind::Node, id, removed);
    for (const auto& group : groups) eraseId(group->preferredOwners, id);
    for (const auto& resource : resources) eraseId(resource->possibleOwners, id);
    nodes.remove(id);
}

void SimCluster::removeResource(ObjectId id, std::vector<Removed>& removed) {
    const SimResource* gone = resources.find(id);
    if (gone == nullptr) return;
    SimGroup* group = groups.find(gone->group);
    // The group's name is recorded before the link is cut and the resource deleted.
    removed.push_back({ObjectKind::Resource, gone->name, group != nullptr ? group->name : std::u16string()});
    if (group != nullptr) eraseId(group->members, id);
    // Resources that depended on this one stay and merely lose the dependency.
    for (const auto& resource : resources) eraseId(resource->dependencies, id);
    // The quorum must not keep the id of a deleted resource.
    if (quorum.resource == id) quorum.resource = noObject;
    resources.remove(id);
}

}  // namespace clustersim
