#ifndef OBJECTKINDS_H
#define OBJECTKINDS_H

#include "ClusterSimulation.h"
#include "winerror.h"

namespace clustersim {

// What the API answers differ in from kind to kind.
class ObjectKinds {
public:
    static ObjectKind ofHandle(HandleKind kind);
    // The code of an open by a name the cluster does not know.
    static DWORD notFoundCode(ObjectKind kind);
    // The code of a call through a handle whose object has been deleted.
    static DWORD notAvailableCode(ObjectKind kind);
    // The object part (CLUS_OBJECT_*) of the kind's control codes.
    static DWORD controlObject(ObjectKind kind);
};

}  // namespace clustersim

#endif
