#ifndef ENUMERATIONBUILDER_H
#define ENUMERATIONBUILDER_H

#include <optional>
#include <vector>

#include "HandleRegistry.h"
#include "SimCluster.h"

namespace clustersim {

// The entries of an enumeration opened on the cluster or on one object, in
// the cluster's order: for each requested type (lowest bit first) the
// objects of that type in description order, or in the object's own list
// order (preferred owners, possible owners, dependencies); the internal
// networks, which are enumerated alone, in their priority order.
class EnumerationBuilder {
public:
    // nullopt when the type asks for nothing or for what the kind does not list.
    static std::optional<std::vector<EnumEntry>> build(const SimCluster& cluster, ObjectKind kind,
                                                       const SimObject* object, DWORD type);

private:
    static std::vector<EnumEntry> ofCluster(const SimCluster& cluster, DWORD type);
    static std::vector<EnumEntry> ofGroup(const SimCluster& cluster, const SimGroup& group, DWORD type);
    static std::vector<EnumEntry> ofResource(const SimCluster& cluster, const SimResource& resource, DWORD type);
    static std::vector<EnumEntry> interfacesOf(const SimCluster& cluster, ObjectKind kind, ObjectId id, DWORD type);
};

}  // namespace clustersim

#endif
