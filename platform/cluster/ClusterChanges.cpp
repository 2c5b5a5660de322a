#include "ClusterChanges.h"

#include <algorithm>

#include "StandardProperties.h"

namespace clustersim {
namespace {

enum class Change { State = 0, Deleted = 1, Added = 2, Property = 3 };

// The CLUSTER_CHANGE_* bit of a change of an object of that kind.
DWORD changeCode(ObjectKind kind, Change change) {
    const auto shift = static_cast<int>(change);
    switch (kind) {
        case ObjectKind::Node: return static_cast<DWORD>(CLUSTER_CHANGE_NODE_STATE) << shift;
        case ObjectKind::Resource: return static_cast<DWORD>(CLUSTER_CHANGE_RESOURCE_STATE) << shift;
        case ObjectKind::Group: return static_cast<DWORD>(CLUSTER_CHANGE_GROUP_STATE) << shift;
        case ObjectKind::Network: return static_cast<DWORD>(CLUSTER_CHANGE_NETWORK_STATE) << shift;
        case ObjectKind::NetInterface: return static_cast<DWORD>(CLUSTER_CHANGE_NETINTERFACE_STATE) << shift;
        case ObjectKind::ResourceType:
            // Resource types have no state bit; their run begins at the deleted bit, hence one
            // shift less: Deleted shifts by 0, Added by 1 and Property by 2. A state change yields
            // 0.
            return change == Change::State ? 0
                                           : static_cast<DWORD>(CLUSTER_CHANGE_RESOURCE_TYPE_DELETED) << (shift - 1);
        case ObjectKind::Cluster: break;
    }
    // The cluster itself has just these two codes, so Deleted and Added also end up as
    // CLUSTER_CHANGE_CLUSTER_STATE.
    return change == Change::Property ? CLUSTER_CHANGE_CLUSTER_PROPERTY : CLUSTER_CHANGE_CLUSTER_STATE;
}

template <class T>
bool contains(const std::vector<T>& values, const T& value) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Takes a non-const reference so that the pointer has exactly the element type of a plan; contains
// deduces T from both arguments and would not compile with a const pointer.
SimResource* resourcePointer(SimResource& resource) { return &resource; }

}  // namespace

// The references must outlive this object. Because lastId_ refers to the caller's counter, ids
// stay unique across several short-lived instances.
ClusterChanges::ClusterChanges(SimCluster& cluster, NotificationHub& notifications, ObjectId& lastId)
    : cluster_(cluster), notifications_(notifications), lastId_(lastId) {}

DWORD ClusterChanges::onlineGroup(SimGroup& group, const SimNode* destination) {
    DWORD status = ERROR_SUCCESS;
    const SimNode* host = hostFor(group, destination, false, status);
    if (host == nullptr) return status;
    // A change of owner is reported as a group state change even though the state value stays the
    // same, so it is posted directly; setGroupState would drop it.
    if (group.owner != host->id) {
        group.owner = host->id;
        notifications_.post(CLUSTER_CHANGE_GROUP_STATE, group.name);
    }
    std::vector<SimResource*> plan;
    // One plan serves all members, so a dependency shared by several of them is brought online
    // once.
    for (SimResource* member : membersOf(group)) planOnline(*member, plan);
    status = carryOut(plan, true, true);
    // Usually carryOut has set this already. It matters for a group without members, which
    // refreshGroupState leaves alone.
    setGroupState(group, ClusterGroupOnline);
    setPersistentState(group, true);
    return status;
}

DWORD ClusterChanges::offlineGroup(SimGroup& group) {
    std::vector<SimResource*> plan;
    for (SimResource* member : membersOf(group)) planOffline(*member, plan);
    // Tested on the whole plan and before carryOut, so a refusal leaves the group as it was.
    if (holdsQuorum(plan)) return ERROR_QUORUM_RESOURCE;
    const DWORD status = carryOut(plan, false, true);
    setGroupState(group, ClusterGroupOffline);
    setPersistentState(group, false);
    return status;
}

// The group goes offline where it is and comes back online on the new
// node with the resources that were online before; the persistent states
// stay as they were.
DWORD ClusterChanges::moveGroup(SimGroup& group, const SimNode* destination) {
    // Moving a group to the node it is on does nothing and succeeds, even when that node is down
    // or paused, because hostFor is not asked.
    if (destination != nullptr && destination->id == group.owner) return ERROR_SUCCESS;
    DWORD status = ERROR_SUCCESS;
    const SimNode* host = hostFor(group, destination, true, status);
    if (host == nullptr) return status;
    std::vector<SimResource*> takenDown;
    std::vector<SimResource*> broughtBack;
    // Both plans are built before anything is taken down, since the second depends on which
    // members are online now. A failed member is in takenDown but is not itself a reason to bring
    // anything back, so it ends up offline.
    for (SimResource* member : membersOf(group)) {
        planOffline(*member, takenDown);
        if (member->state == ClusterResourceOnline) planOnline(*member, broughtBack, true);
    }
    const DWORD down = carryOut(takenDown, false, false);
    // The owner changes between the two halves, so the offline notifications come before the new
    // owner is set and the online ones after it.
    group.owner = host->id;
    notifications_.post(CLUSTER_CHANGE_GROUP_STATE, group.name);
    // Members are reported even if their own state did not change, because the node they belong to
    // did.
    for (SimResource* member : membersOf(group)) notifications_.post(CLUSTER_CHANGE_RESOURCE_STATE, member->name);
    const DWORD up = carryOut(broughtBack, true, false);
    // With every member offline both plans are empty: the owner still changes and the answer is
    // ERROR_SUCCESS.
    return down == ERROR_IO_PENDING || up == ERROR_IO_PENDING ? ERROR_IO_PENDING : ERROR_SUCCESS;
}

DWORD ClusterChanges::onlineResource(SimResource& resource) {
    SimGroup* group = cluster_.groups.find(resource.group);
    const SimNode* owner = group != nullptr ? cluster_.nodes.find(group->owner) : nullptr;
    // A paused owner is accepted, because the resource is already placed there; a missing group or
    // node counts as no host.
    if (owner == nullptr || owner->state == ClusterNodeDown) return ERROR_HOST_NODE_NOT_AVAILABLE;
    std::vector<SimResource*> plan;
    planOnline(resource, plan);
    // Dependencies come online too, so each planned resource must be allowed on the owner, not
    // just the one asked for.
    for (const SimResource* planned : plan) {
        if (!contains(planned->possibleOwners, owner->id)) return ERROR_NODE_CANT_HOST_RESOURCE;
    }
    return carryOut(plan, true, true);
}

DWORD ClusterChanges::offlineResource(SimResource& resource) {
    std::vector<SimResource*> plan;
    planOffline(resource, plan);
    // The plan also holds the dependents, so taking down something the quorum resource needs is
    // refused as well. A quorum resource that is already offline is not in the plan and does not
    // block.
    if (holdsQuorum(plan)) return ERROR_QUORUM_RESOURCE;
    return carryOut(plan, false, true);
}

DWORD ClusterChanges::pauseNode(SimNode& node) {
    if (node.state == ClusterNodeDown) return ERROR_CLUSTER_NODE_DOWN;
    // Pausing a paused node succeeds without a second notification, whereas resumeNode refuses a
    // node that is not paused, a down one included.
    if (node.state != ClusterNodePaused) {
        node.state = ClusterNodePaused;
        notifications_.post(CLUSTER_CHANGE_NODE_STATE, node.name);
    }
    return ERROR_SUCCESS;
}

DWORD ClusterChanges::resumeNode(SimNode& node) {
    if (node.state != ClusterNodePaused) return ERROR_CLUSTER_NODE_NOT_PAUSED;
    node.state = ClusterNodeUp;
    notifications_.post(CLUSTER_CHANGE_NODE_STATE, node.name);
    return ERROR_SUCCESS;
}

DWORD ClusterChanges::setPreferredOwners(SimGroup& group, const std::vector<ObjectId>& nodes) {
    for (auto id = nodes.begin(); id != nodes.end(); ++id) {
        // Searches only the entries before this one; find returns id itself when there is no
        // earlier equal. With {1, 2, 1} the third entry finds the first and the list is refused.
        // An empty list passes and clears the preference.
        if (std::find(nodes.begin(), id, *id) != id) return ERROR_INVALID_PARAMETER;
    }
    group.preferredOwners = nodes;
    notifications_.post(CLUSTER_CHANGE_GROUP_PROPERTY, group.name);
    return ERROR_SUCCESS;
}

DWORD ClusterChanges::addPossibleOwner(SimResource& resource, const SimNode& node) {
    if (contains(resource.possibleOwners, node.id)) return ERROR_OBJECT_ALREADY_EXISTS;
    resource.possibleOwners.push_back(node.id);
    notifications_.post(CLUSTER_CHANGE_RESOURCE_PROPERTY, resource.name);
    return ERROR_SUCCESS;
}

DWORD ClusterChanges::removePossibleOwner(SimResource& resource, const SimNode& node) {
    // Also guards the erase below, which must not be given the end iterator.
    if (!contains(resource.possibleOwners, node.id)) return ERROR_CLUSTER_NODE_NOT_FOUND;
    resource.possibleOwners.erase(std::find(resource.possibleOwners.begin(), resource.possibleOwners.end(), node.id));
    notifications_.post(CLUSTER_CHANGE_RESOURCE_PROPERTY, resource.name);
    return ERROR_SUCCESS;
}

DWORD ClusterChanges::addDependency(SimResource& resource, const SimResource& dependency) {
    if (dependency.group != resource.group) return ERROR_INVALID_PARAMETER;
    if (dependency.id == resource.id || cluster_.dependsOn(dependency, resource.id)) return ERROR_CIRCULAR_DEPENDENCY;
    if (contains(resource.dependencies, dependency.id)) return ERROR_DEPENDENCY_ALREADY_EXISTS;
    resource.dependencies.push_back(dependency.id);
    notifications_.post(CLUSTER_CHANGE_RESOURCE_PROPERTY, resource.name);
    return ERROR_SUCCESS;
}

DWORD ClusterChanges::setProperties(ObjectKind kind, SimObject* object, bool privateList,
                                    const std::vector<SimProperty>& properties) {
    // A null object stands for the cluster itself, which has its own table.
    PropertyTable& table = object != nullptr ? object->properties : cluster_.properties;
    // The whole list is checked before the first write, which makes the call all or nothing.
    const DWORD status = checkProperties(table, privateList, properties);
    if (status != ERROR_SUCCESS) return status;
    for (SimProperty property : properties) {
        // Keeps the name as the table already spells it, so that writing a value does not rename
        // the property.
        if (const SimProperty* existing = table.find(privateList, property.name)) property.name = existing->name;
        table.set(privateList, property);
    }
    notifyProperty(kind, object);
    // A resource reads its private properties when it comes online.
    const bool running = object != nullptr && (object->state == ClusterResourceOnline ||
                                               object->state == ClusterResourceOnlinePending);
    // State numbers overlap between kinds: 2 is ClusterResourceOnline but also ClusterGroupFailed.
    // The test of the kind is what makes `running` meaningful. The values are stored and notified
    // even when this code is returned.
    return privateList && kind == ObjectKind::Resource && running ? ERROR_RESOURCE_PROPERTIES_STORED : ERROR_SUCCESS;
}

SimGroup* ClusterChanges::createGroup(const std::u16string& name, DWORD& status) {
    // Each later check runs only while status is still ERROR_SUCCESS, so the first reason found is
    // the one reported.
    status = name.empty() ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (status == ERROR_SUCCESS && cluster_.groups.find(name) != nullptr) status = ERROR_OBJECT_ALREADY_EXISTS;
    // A cluster whose last node was deleted has no node to carry out the call.
    if (status == ERROR_SUCCESS && cluster_.nodes.begin() == cluster_.nodes.end()) status = ERROR_HOST_NODE_NOT_AVAILABLE;
    if (status != ERROR_SUCCESS) return nullptr;
    auto group = std::make_unique<SimGroup>();
    // The counter moves only after all checks have passed, so a refused call uses up no id.
    group->id = ++lastId_;
    group->name = name;
    group->state = ClusterGroupOffline;
    // The group starts on the node that carries out the call: the first one up.
    const auto up = std::find_if(cluster_.nodes.begin(), cluster_.nodes.end(),
                                 [](const auto& node) { return node->state != ClusterNodeDown; });
    // When every node is down the first one is taken; the check for an empty node list above makes
    // that dereference valid.
    group->owner = (up != cluster_.nodes.end() ? *up : *cluster_.nodes.begin())->id;
    // The standard properties are made from the group, so its id, name, state and owner are set
    // first.
    for (const SimProperty& property : StandardProperties::ofGroup(*group)) group->properties.set(false, property);
    // The unique_ptr is empty after the move; from here on the object is reached through `added`.
    SimGroup& added = cluster_.groups.add(std::move(group));
    notifications_.post(CLUSTER_CHANGE_GROUP_ADDED, added.name);
    return &added;
}

SimResource* ClusterChanges::createResource(SimGroup& group, const std::u16string& name, const std::u16string& type,
                                            DWORD& status) {
    status = name.empty() ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    if (status == ERROR_SUCCESS && cluster_.resources.find(name) != nullptr) status = ERROR_OBJECT_ALREADY_EXISTS;
    const SimResourceType* resourceType = cluster_.resourceTypes.find(type);
    if (status == ERROR_SUCCESS && resourceType == nullptr) status = ERROR_CLUSTER_RESOURCE_TYPE_NOT_FOUND;
    if (status != ERROR_SUCCESS) return nullptr;
    auto resource = std::make_unique<SimResource>();
    resource->id = ++lastId_;
    resource->name = name;
    // Stores the type's own name rather than the caller's text.
    resource->type = resourceType->name;
    resource->state = ClusterResourceOffline;
    // A new resource may run on every node the cluster has at this moment.
    for (const auto& node : cluster_.nodes) resource->possibleOwners.push_back(node->id);
    for (const SimProperty& property : StandardProperties::ofResource(*resource))
        resource->properties.set(false, property);
    SimResource& added = cluster_.resources.add(std::move(resource));
    cluster_.join(added, group);
    notifications_.post(CLUSTER_CHANGE_RESOURCE_ADDED, added.name);
    notifications_.post(CLUSTER_CHANGE_GROUP_PROPERTY, group.name);
    // The newcomer is offline, so it can change the group's state: a group with two online members
    // now has two of three online and becomes ClusterGroupPartialOnline. This has to follow the
    // join.
    refreshGroupState(group);
    return &added;
}

void ClusterChanges::notifyState(ObjectKind kind, const SimObject& object) {
    notifications_.post(changeCode(kind, Change::State), object.name);
    // The quorum resource is reported twice, once as a resource and once as the quorum.
    if (kind == ObjectKind::Resource && object.id == cluster_.quorum.resource) {
        notifications_.post(CLUSTER_CHANGE_QUORUM_STATE, object.name);
    }
}

void ClusterChanges::notifyProperty(ObjectKind kind, const SimObject* object) {
    notifications_.post(changeCode(kind, Change::Property), object != nullptr ? object->name : cluster_.name);
}

// A resource that leaves a group changes the group's properties (its list of
// resources), unless the group goes too.
void ClusterChanges::notifyRemoved(const std::vector<Removed>& removed) {
    for (const Removed& object : removed) {
        notifications_.post(changeCode(object.kind, Change::Deleted), object.name);
        // The removed objects are already gone, so groups are matched by name within the list. If
        // resource R goes alone, its group gets a property notification; if the group is in the
        // same list, it gets only its deletion.
        const bool groupStays = std::none_of(removed.begin(), removed.end(), [&](const Removed& other) {
            return other.kind == ObjectKind::Group && other.name == object.group;
        });
        if (!object.group.empty() && groupStays) notifications_.post(CLUSTER_CHANGE_GROUP_PROPERTY, object.group);
    }
}

void ClusterChanges::notifyReconnect() { notifications_.post(CLUSTER_CHANGE_CLUSTER_RECONNECT, cluster_.name); }

std::vector<SimResource*> ClusterChanges::membersOf(const SimGroup& group) const { return cluster_.membersOf(group); }

// What a resource needs first, then the resource; with `always` also when
// it is online now (a move brings it back after taking it down).
void ClusterChanges::planOnline(SimResource& resource, std::vector<SimResource*>& plan, bool always) const {
    // For A needing B and C, which both need D, the plan becomes D, B, C, A; D is skipped the
    // second time. Without `always`, an online resource ends the descent, so its dependencies are
    // not examined.
    if (contains(plan, resourcePointer(resource)) || (!always && resource.state == ClusterResourceOnline)) return;
    for (ObjectId id : resource.dependencies) {
        if (SimResource* dependency = cluster_.resources.find(id)) planOnline(*dependency, plan, always);
    }
    if (!contains(plan, resourcePointer(resource))) plan.push_back(&resource);
}

// What depends on a resource first, then the resource, each unless offline.
void ClusterChanges::planOffline(SimResource& resource, std::vector<SimResource*>& plan) const {
    if (contains(plan, resourcePointer(resource))) return;
    // Dependencies stay within their group, so its members are all that can depend on the resource.
    if (const SimGroup* group = cluster_.groups.find(resource.group)) {
        for (SimResource* other : membersOf(*group)) {
            if (contains(other->dependencies, resource.id)) planOffline(*other, plan);
        }
    }
    // The test comes after the loop, so running dependents of an offline resource are still
    // planned although it is left out itself.
    if (resource.state != ClusterResourceOffline && !contains(plan, resourcePointer(resource))) plan.push_back(&resource);
}

bool ClusterChanges::holdsQuorum(const std::vector<SimResource*>& plan) const {
    return std::any_of(plan.begin(), plan.end(),
                       [this](const SimResource* resource) { return resource->id == cluster_.quorum.resource; });
}

// Every resource of the plan enters its pending state, in plan order, and
// then settles, in the same order; their groups follow. ERROR_IO_PENDING
// when anything changed, as the cluster answers a change it finishes in
// the background.
DWORD ClusterChanges::carryOut(const std::vector<SimResource*>& plan, bool online, bool persistent) {
    if (plan.empty()) return ERROR_SUCCESS;
    for (SimResource* resource : plan) {
        setResourceState(*resource, online ? ClusterResourceOnlinePending : ClusterResourceOfflinePending);
    }
    refreshGroupsOf(plan);
    for (SimResource* resource : plan) {
        setResourceState(*resource, online ? ClusterResourceOnline : ClusterResourceOffline);
        // A move passes false here, so PersistentState keeps recording what was last asked for.
        if (persistent) setPersistentState(*resource, online);
    }
    refreshGroupsOf(plan);
    return ERROR_IO_PENDING;
}

// Collects the distinct group ids first, so each group is recomputed once however many of its
// resources are listed.
void ClusterChanges::refreshGroupsOf(const std::vector<SimResource*>& resources) {
    std::vector<ObjectId> groups;
    for (const SimResource* resource : resources) {
        if (!contains(groups, resource->group)) groups.push_back(resource->group);
    }
    for (ObjectId id : groups) {
        if (SimGroup* group = cluster_.groups.find(id)) refreshGroupState(*group);
    }
}

// The status must be ERROR_SUCCESS on entry: it is written only on failure, and the branch for a
// given destination reads it to decide. A null result goes with the reason in status.
const SimNode* ClusterChanges::hostFor(const SimGroup& group, const SimNode* destination, bool move,
                                       DWORD& status) const {
    if (destination != nullptr) {
        const bool stays = destination->id == group.owner;
        if (destination->state == ClusterNodeDown)
            status = ERROR_CLUSTER_NODE_DOWN;
        else if (destination->state == ClusterNodePaused && !stays)
            status = ERROR_CLUSTER_NODE_PAUSED;
        else if (!canHost(group, *destination))
            status = ERROR_NODE_CANT_HOST_RESOURCE;
        return status == ERROR_SUCCESS ? destination : nullptr;
    }
    const SimNode* owner = cluster_.nodes.find(group.owner);
    // An online without destination stays with the current owner, paused or not, as long as it can
    // host the group.
    if (!move && owner != nullptr && owner->state != ClusterNodeDown && canHost(group, *owner)) return owner;
    // The preferred owners after the current one, then every other node.
    std::vector<ObjectId> candidates;
    const auto at = std::find(group.preferredOwners.begin(), group.preferredOwners.end(), group.owner);
    // Starts behind the current owner and wraps round. With preferred owners {1, 2, 3}, owner 2
    // and nodes 1 to 4, the nodes tried are 3, 1 and then 4. An owner that is not preferred leaves
    // the list in its own order.
    const auto next = at == group.preferredOwners.end() ? group.preferredOwners.begin() : at + 1;
    candidates.insert(candidates.end(), next, group.preferredOwners.end());
    candidates.insert(candidates.end(), group.preferredOwners.begin(), next);
    for (const auto& node : cluster_.nodes) candidates.push_back(node->id);
    for (ObjectId id : candidates) {
        const SimNode* node = cluster_.nodes.find(id);
        // Repeated candidates do no harm, as they fail again for the same reason. Here the node
        // must be up, so paused ones are passed over, and ids without a node are skipped.
        if (node != nullptr && id != group.owner && node->state == ClusterNodeUp && canHost(group, *node)) return node;
    }
    status = ERROR_HOST_NODE_NOT_AVAILABLE;
    return nullptr;
}

// Each member counts, even an offline one; a group without members fits on any node.
bool ClusterChanges::canHost(const SimGroup& group, const SimNode& node) const {
    for (const SimResource* resource : membersOf(group)) {
        if (!contains(resource->possibleOwners, node.id)) return false;
    }
    return true;
}

void ClusterChanges::setGroupState(SimGroup& group, int state) {
    // No change means no notification; callers rely on this to set a state without asking first.
    if (group.state == state) return;
    group.state = state;
    notifyState(ObjectKind::Group, group);
}

void ClusterChanges::setResourceState(SimResource& resource, int state) {
    if (resource.state == state) return;
    resource.state = state;
    notifyState(ObjectKind::Resource, resource);
}

void ClusterChanges::refreshGroupState(SimGroup& group) {
    std::size_t members = 0;
    std::size_t online = 0;
    bool pending = false;
    for (const SimResource* resource : membersOf(group)) {
        ++members;
        online += resource->state == ClusterResourceOnline ? 1 : 0;
        // The pending states are numbered from ClusterResourcePending upwards, so one comparison
        // covers them all.
        pending = pending || resource->state >= ClusterResourcePending;
    }
    if (members == 0) return;
    // Pending wins over the counts. Of three settled members, three online give Online, two give
    // PartialOnline and none gives Offline; a failed member just counts as not online.
    setGroupState(group, pending           ? ClusterGroupPending
                         : online == members ? ClusterGroupOnline
                         : online == 0       ? ClusterGroupOffline
                                             : ClusterGroupPartialOnline);
}

void ClusterChanges::setPersistentState(SimObject& object, bool online) {
    const SimProperty* current = object.properties.find(false, u"PersistentState");
    // An object without this common property is left alone, not given one.
    if (current == nullptr) return;
    // Changes a copy, so name and format stay, and writes it without checkProperties or a
    // notification.
    SimProperty changed = *current;
    changed.number = online ? 1 : 0;
    object.properties.set(false, changed);
}

DWORD ClusterChanges::checkProperties(const PropertyTable& table, bool privateList,
                                      const std::vector<SimProperty>& properties) const {
    for (const SimProperty& property : properties) {
        const SimProperty* existing = table.find(privateList, property.name);
        // An unknown name is an error only among common properties; a known one must be writable
        // and keep its format.
        if (existing == nullptr ? !privateList : existing->readOnly || existing->format != property.format) {
            return ERROR_INVALID_PARAMETER;
        }
    }
    return ERROR_SUCCESS;
}

}  // namespace clustersim
