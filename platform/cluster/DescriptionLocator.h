#ifndef DESCRIPTIONLOCATOR_H
#define DESCRIPTIONLOCATOR_H

#include <string>

namespace clustersim {

// Where the cluster description comes from when no test chose one: the file
// that KOV_CLUSTER_DESCRIPTION names; otherwise the sample "cluster.json"
// installed next to this library; otherwise the sample in the source tree.
class DescriptionLocator {
public:
    static std::string defaultPath();
};

}  // namespace clustersim

#endif
