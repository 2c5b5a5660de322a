#ifndef DESCRIPTIONLOADER_H
#define DESCRIPTIONLOADER_H

#include <string>

#include "ClusterDescription.h"

namespace clustersim {

// Reads a cluster description from its JSON text. Checks the form (known
// keys, value types, state names); whether the objects fit together is
// checked when the cluster is built (SimClusterFactory).
class DescriptionLoader {
public:
    // Both throw DescriptionError.
    static ClusterDescription fromJson(const std::string& text);
    static std::string readFile(const std::string& path);
};

}  // namespace clustersim

#endif
