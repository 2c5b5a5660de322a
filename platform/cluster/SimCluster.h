#ifndef SIMCLUSTER_H
#define SIMCLUSTER_H

#include <string>
#include <vector>

#include "ClusterSimulation.h"
#include "SimObject.h"
#include "SimObjectList.h"

namespace clustersim {

struct SimVersion {
    WORD major = 0;
    WORD minor = 0;
    WORD build = 0;
    std::u16string vendor;
    std::u16string servicePack;
    DWORD highest = 0;
    DWORD lowest = 0;
    DWORD flags = 0;
};

struct SimQuorum {
    ObjectId resource = noObject;
    std::u16string device;
    DWORD maxLogSize = 0;
};

struct Removed {
    ObjectKind kind;
    std::u16string name;
    std::u16string group;  // the group a removed resource has left
};

// The in-memory cluster: its own data and its objects of every kind. Not
// locked itself; the service's mutex guards it.
class SimCluster {
public:
    std::u16string name;
    SimVersion version;
    SimQuorum quorum;
    PropertyTable properties;
    SimObjectList<SimResourceType> resourceTypes;
    SimObjectList<SimNode> nodes;
    SimObjectList<SimNetwork> networks;
    std::vector<ObjectId> networkPriority;  // see ClusterDescription::networkPriority
    SimObjectList<SimNetInterface> netInterfaces;
    SimObjectList<SimGroup> groups;
    SimObjectList<SimResource> resources;

    SimObject* find(ObjectKind kind, const std::u16string& objectName) const;
    SimObject* find(ObjectKind kind, ObjectId id) const;
    // The name of an object, empty when it is gone.
    std::u16string nameOf(ObjectKind kind, ObjectId id) const;
    // The properties of an object, or of the cluster itself.
    PropertyTable* propertiesOf(ObjectKind kind, const std::u16string& objectName);

    // A cluster answers to its own name and to the name of each of its nodes.
    bool answersTo(const std::u16string& clusterOrNodeName) const;

    // Puts a resource of the list into an existing group, as its last member.
    void join(SimResource& resource, SimGroup& group);
    // The resources of a group, in the cluster's order.
    std::vector<SimResource*> membersOf(const SimGroup& group) const;
    // Whether the resource depends on the other one, directly or through
    // others; each resource is looked at once.
    bool dependsOn(const SimResource& resource, ObjectId other) const;

    // Deletes an object and what cannot exist without it: a node's or a
    // network's interfaces, a group's resources; references to it in other
    // objects' lists go too. Returns every object deleted, the dependent
    // ones first; empty when there was no such object.
    std::vector<Removed> remove(ObjectKind kind, ObjectId id);

private:
    void removeInterfacesOf(ObjectKind kind, ObjectId id, std::vector<Removed>& removed);
    void removeNode(ObjectId id, std::vector<Removed>& removed);
    void removeResource(ObjectId id, std::vector<Removed>& removed);
};

}  // namespace clustersim

#endif
