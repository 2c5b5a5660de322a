#ifndef CLUSTERCHANGES_H
#define CLUSTERCHANGES_H

#include <string>
#include <vector>

#include "NotificationHub.h"
#include "SimCluster.h"

namespace clustersim {

// What changes the cluster, as the cluster service carries it out, with a
// change notification for every object whose state, properties or existence
// changed. Resources that come online or go offline pass through their
// pending state (their groups through ClusterGroupPending) and settle before
// the call returns; such a call answers ERROR_IO_PENDING, as a cluster does
// that finishes the change in the background, and one that finds nothing to
// change answers ERROR_SUCCESS. A refused call changes nothing.
class ClusterChanges {
public:
    ClusterChanges(SimCluster& cluster, NotificationHub& notifications, ObjectId& lastId);

    // A NULL destination lets the cluster choose: the owner for an online,
    // the next preferred owner (then any other node) for a move. A move
    // takes the online resources down and brings them back on the new node.
    // Nothing takes the quorum resource offline (ERROR_QUORUM_RESOURCE).
    DWORD onlineGroup(SimGroup& group, const SimNode* destination);
    DWORD offlineGroup(SimGroup& group);
    DWORD moveGroup(SimGroup& group, const SimNode* destination);
    // A resource comes online after what it depends on and goes offline
    // after what depends on it.
    DWORD onlineResource(SimResource& resource);
    DWORD offlineResource(SimResource& resource);
    DWORD pauseNode(SimNode& node);
    DWORD resumeNode(SimNode& node);
    DWORD setPreferredOwners(SimGroup& group, const std::vector<ObjectId>& nodes);
    DWORD addPossibleOwner(SimResource& resource, const SimNode& node);
    DWORD removePossibleOwner(SimResource& resource, const SimNode& node);
    // As the cluster refuses them: a dependency outside the resource's group
    // (ERROR_INVALID_PARAMETER), one that would close a loop, the resource
    // itself included (ERROR_CIRCULAR_DEPENDENCY), one it already has
    // (ERROR_DEPENDENCY_ALREADY_EXISTS).
    DWORD addDependency(SimResource& resource, const SimResource& dependency);
    // Common properties must exist; a property that exists must be writable
    // and keep its syntax; other private ones are added. All or nothing.
    // Private properties of a resource that is online or coming online are
    // stored for its next online: ERROR_RESOURCE_PROPERTIES_STORED.
    DWORD setProperties(ObjectKind kind, SimObject* object, bool privateList,
                        const std::vector<SimProperty>& properties);
    // The new object, or nullptr with the reason in `status`.
    SimGroup* createGroup(const std::u16string& name, DWORD& status);
    SimResource* createResource(SimGroup& group, const std::u16string& name, const std::u16string& type, DWORD& status);

    // Notifications of changes made by other means (the test controls).
    void notifyState(ObjectKind kind, const SimObject& object);
    void notifyProperty(ObjectKind kind, const SimObject* object);
    void notifyRemoved(const std::vector<Removed>& removed);
    void notifyReconnect();

private:
    const SimNode* hostFor(const SimGroup& group, const SimNode* destination, bool move, DWORD& status) const;
    bool canHost(const SimGroup& group, const SimNode& node) const;
    std::vector<SimResource*> membersOf(const SimGroup& group) const;
    void planOnline(SimResource& resource, std::vector<SimResource*>& plan, bool always = false) const;
    void planOffline(SimResource& resource, std::vector<SimResource*>& plan) const;
    bool holdsQuorum(const std::vector<SimResource*>& plan) const;
    DWORD carryOut(const std::vector<SimResource*>& plan, bool online, bool persistent);
    void refreshGroupsOf(const std::vector<SimResource*>& resources);
    void setGroupState(SimGroup& group, int state);
    void setResourceState(SimResource& resource, int state);
    void refreshGroupState(SimGroup& group);
    void setPersistentState(SimObject& object, bool online);
    DWORD checkProperties(const PropertyTable& table, bool privateList,
                          const std::vector<SimProperty>& properties) const;

    SimCluster& cluster_;
    NotificationHub& notifications_;
    ObjectId& lastId_;
};

}  // namespace clustersim

#endif
