#ifndef CALLLOG_H
#define CALLLOG_H

#include "ClusterSimulation.h"

#include <cstddef>
#include <string>
#include <vector>

namespace clustersim {

// Every cluster API call in the order made.
class CallLog {
public:
    void add(const char* function, const std::u16string& object);
    const std::vector<CallRecord>& entries() const { return entries_; }
    std::size_t count(const std::string& function, const std::string& object) const;
    void clear() { entries_.clear(); }

private:
    std::vector<CallRecord> entries_;
};

}  // namespace clustersim

#endif
