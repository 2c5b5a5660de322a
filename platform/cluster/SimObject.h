#ifndef SIMOBJECT_H
#define SIMOBJECT_H

// The objects of the simulated cluster. References between objects are ids,
// so that a deleted object leaves no dangling pointer: a lookup of its id
// simply finds nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "PropertyTable.h"
#include "winerror.h"

namespace clustersim {

using ObjectId = uint64_t;
constexpr ObjectId noObject = 0;

struct SimObject {
    ObjectId id = noObject;
    std::u16string name;
    PropertyTable properties;
    int state = 0;
};

struct SimResourceType : SimObject {};
struct SimNode : SimObject {};
struct SimNetwork : SimObject {};

struct SimNetInterface : SimObject {
    ObjectId node = noObject;
    ObjectId network = noObject;
};

struct SimGroup : SimObject {
    ObjectId owner = noObject;
    std::vector<ObjectId> preferredOwners;
    // The group's resources in the cluster's order (SimCluster::join keeps it).
    std::vector<ObjectId> members;
};

struct SimResource : SimObject {
    ObjectId group = noObject;
    std::u16string type;
    std::vector<ObjectId> possibleOwners;
    std::vector<ObjectId> dependencies;
};

}  // namespace clustersim

#endif
