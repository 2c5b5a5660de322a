#ifndef CALLLOG_H
#define CALLLOG_H

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "ClusterSimulation.h"

namespace clustersim {

// The cluster API calls in the order made. A process that runs long against
// the simulation keeps only the latest calls; tests clear the log before
// the step they look at.
class CallLog {
public:
    static constexpr std::size_t capacity = 100000;

    void add(const char* function, const std::u16string& object);
    std::vector<CallRecord> entries() const { return {entries_.begin(), entries_.end()}; }
    std::size_t count(const std::string& function, const std::string& object) const;
    void clear() { entries_.clear(); }

private:
    std::deque<CallRecord> entries_;
};

}  // namespace clustersim

#endif
