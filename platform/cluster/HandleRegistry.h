#ifndef HANDLEREGISTRY_H
#define HANDLEREGISTRY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ClusterSimulation.h"
#include "SimObject.h"

namespace clustersim {

// One entry of an enumeration: its object type (a CLUSTER_*ENUM_* value)
// and its name. An enumeration is a snapshot taken when it is opened.
struct EnumEntry {
    DWORD type;
    std::u16string name;
};

struct HandleRecord {
    HandleKind kind;
    ObjectId object;  // noObject for the cluster and the cluster's enumerations
    std::vector<EnumEntry> entries;
};

// The handles that are open. A handle is an opaque token, never an address:
// a closed or made-up handle is simply not found, and tokens are not reused,
// so a stale handle cannot reach a later handle's record. On Windows a handle
// that its caller has closed dangles, so every use of one is counted.
class HandleRegistry {
public:
    void* open(HandleRecord record);
    // The record of an open handle of that kind, or nullptr.
    HandleRecord* find(const void* handle, HandleKind kind);
    // find for a call made through the handle: a handle that its caller has
    // closed counts as used after its close.
    HandleRecord* use(const void* handle, HandleKind kind);
    bool close(const void* handle, HandleKind kind);
    // Forgets every handle; tokens still are not reused. A dropped handle
    // was not closed by its caller: using it is no use after close.
    void closeAll();

    std::size_t count(HandleKind kind) const;
    std::size_t count() const { return records_.size(); }
    std::size_t usesAfterClose() const { return usesAfterClose_; }
    void clearUsesAfterClose() { usesAfterClose_ = 0; }

private:
    bool closedByCaller(uintptr_t token) const;

    std::unordered_map<uintptr_t, HandleRecord> records_;
    // Closed tokens are the issued ones that are neither open nor dropped.
    std::unordered_set<uintptr_t> dropped_;
    uintptr_t nextToken_ = firstToken;
    std::size_t usesAfterClose_ = 0;

    static constexpr uintptr_t firstToken = 0x10000;
};

}  // namespace clustersim

#endif
