#ifndef CONTROLDISPATCHER_H
#define CONTROLDISPATCHER_H

#include <cstdint>
#include <vector>

#include "SimCluster.h"

namespace clustersim {

struct ControlAnswer {
    DWORD status = ERROR_SUCCESS;
    std::vector<uint8_t> data;
    // Set for the read-write property lists, the ones a test can make grow.
    bool growableList = false;
    bool privateList = false;
};

// The output of one read control code sent to an object (or, with no
// object, to the cluster). A code of another kind of object, a code that
// changes the cluster and an unknown code answer ERROR_INVALID_FUNCTION.
class ControlDispatcher {
public:
    static ControlAnswer run(const SimCluster& cluster, ObjectKind kind, const SimObject* object, DWORD code);

private:
    static ControlAnswer propertyList(const PropertyTable& table, bool privateList, bool readOnly);
    static ControlAnswer text(const std::u16string& value);
    static ControlAnswer objectText(const SimCluster& cluster, ObjectKind kind, const SimObject* object,
                                    DWORD function);
};

}  // namespace clustersim

#endif
