#ifndef STATENAMES_H
#define STATENAMES_H

#include <optional>
#include <string>

#include "ClusterSimulation.h"

namespace clustersim {

// The states of each kind of object under the names a description uses:
// the API's enumerator without its prefix ("Online" for ClusterGroupOnline).
class StateNames {
public:
    static std::optional<int> value(ObjectKind kind, const std::string& name);
    static bool isValid(ObjectKind kind, int state);
    // "Up, Down, Paused, Joining": for messages.
    static std::string list(ObjectKind kind);
};

}  // namespace clustersim

#endif
