#ifndef CLUSTERCHANGES_H
#define CLUSTERCHANGES_H

#include <string>
#include <vector>

#include "NotificationHub.h"
#include "SimCluster.h"

namespace clustersim {

// What changes the cluster, as the cluster service carries it out: at once
// and with a change notification for every object whose state, properties or
// existence changed. A change answers ERROR_IO_PENDING only when a test armed
// it (see ClusterSimulation::failCall), and is made all the same.
class ClusterChanges {
public:
    ClusterChanges(SimCluster& cluster, NotificationHub& notifications, ObjectId& lastId);

    // A NULL destination lets the cluster choose: the owner for an online,
    // the next preferred owner (then any other node) for a move.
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
    // Common properties must exist, be writable and keep their syntax;
    // private ones are added or replaced. All or nothing.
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
    void setGroupState(SimGroup& group, int state);
    void setResourceState(SimResource& resource, int state);
    void refreshGroupState(SimGroup& group);
    void setPersistentState(SimObject& object, bool online);
    DWORD checkCommonProperties(const PropertyTable& table, const std::vector<SimProperty>& properties) const;

    SimCluster& cluster_;
    NotificationHub& notifications_;
    ObjectId& lastId_;
};

}  // namespace clustersim

#endif
