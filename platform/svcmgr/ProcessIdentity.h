#ifndef KOV_PLATFORM_SVCMGR_PROCESSIDENTITY_H
#define KOV_PLATFORM_SVCMGR_PROCESSIDENTITY_H

#include <cstdint>

#include <sys/types.h>

// One process, told apart from a later one that gets the same id by its
// start time (clock ticks after boot, from /proc/<pid>/stat).
struct ProcessIdentity {
    uint32_t id = 0;
    uint64_t startTime = 0;

    // Nothing (id 0) when there is no such process.
    static ProcessIdentity of(pid_t process);
    static ProcessIdentity self();

    // True while the very process that this names runs (one that has ended
    // and only waits to be reaped does not).
    bool isAlive() const;
    bool operator==(const ProcessIdentity& other) const { return id == other.id && startTime == other.startTime; }
    bool operator!=(const ProcessIdentity& other) const { return !(*this == other); }
};

#endif
