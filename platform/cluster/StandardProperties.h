#ifndef STANDARDPROPERTIES_H
#define STANDARDPROPERTIES_H

#include <cstddef>
#include <vector>

#include "SimCluster.h"

namespace clustersim {

// The common properties that a cluster gives every object of a kind, with
// the values a freshly configured cluster holds. A description overrides
// their values and adds its own properties after them.
class StandardProperties {
public:
    static std::vector<SimProperty> ofCluster();
    static std::vector<SimProperty> ofNode(const SimNode& node, std::size_t position, const SimVersion& version);
    static std::vector<SimProperty> ofNetwork(const SimNetwork& network);
    static std::vector<SimProperty> ofNetInterface(const SimNetInterface& netInterface, const SimCluster& cluster);
    static std::vector<SimProperty> ofGroup(const SimGroup& group);
    static std::vector<SimProperty> ofResource(const SimResource& resource);
};

}  // namespace clustersim

#endif
