#ifndef KOV_PLATFORM_SVCMGR_SERVICEMONITOR_H
#define KOV_PLATFORM_SVCMGR_SERVICEMONITOR_H

#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "ProcessIdentity.h"
#include "ServiceStatusRecord.h"

// The manager's side of one running service: runs its process, records it,
// and when it ends marks the service stopped (with ERROR_PROCESS_ABORTED when
// the process did not report stopped itself), removes a service marked for
// deletion and carries out the failure action that is due. A failure is a
// process that ended without reporting stopped and, when the service's
// failure-actions flag is set, one whose last report was stopped with a
// Win32 exit code other than 0. It keeps the service's record only while the
// record names it as the monitor.
class ServiceMonitor {
public:
    explicit ServiceMonitor(std::string name);
    // Names this process as the service's monitor; false when that cannot
    // be recorded.
    bool takeOver();
    // Returns when the service is stopped and no restart is due.
    void run();

private:
    pid_t startProcess(const std::vector<std::string>& argv);
    void recordProcess(pid_t process);
    // True when a restart is due after the process ended with waitStatus.
    // Tries again until the end is recorded, the service is gone or another
    // monitor keeps its record.
    bool recordEnd(int waitStatus, DWORD& restartDelay);
    // Nothing while the end cannot be recorded yet.
    std::optional<bool> tryRecordEnd(int exitStatus, DWORD& restartDelay);
    bool markRestarting();
    static int shellStatus(int waitStatus);

    std::string name;
    ProcessIdentity self;
};

#endif
