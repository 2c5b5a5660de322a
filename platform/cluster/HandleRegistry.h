#ifndef HANDLEREGISTRY_H
#define HANDLEREGISTRY_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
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
// so a stale handle cannot reach a later handle's record.
class HandleRegistry {
public:
    void* open(HandleRecord record);
    // The record of an open handle of that kind, or nullptr.
    HandleRecord* find(const void* handle, HandleKind kind);
    bool close(const void* handle, HandleKind kind);
    // Forgets every handle; tokens still are not reused.
    void closeAll() { records_.clear(); }

    std::size_t count(HandleKind kind) const;
    std::size_t count() const { return records_.size(); }

private:
    std::unordered_map<uintptr_t, HandleRecord> records_;
    uintptr_t nextToken_ = 0x10000;
};

}  // namespace clustersim

#endif
