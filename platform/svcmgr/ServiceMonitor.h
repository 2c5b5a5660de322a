#ifndef KOV_PLATFORM_SVCMGR_SERVICEMONITOR_H
#define KOV_PLATFORM_SVCMGR_SERVICEMONITOR_H

#include <string>
#include <vector>

#include <sys/types.h>

#include "ServiceStatusRecord.h"

// The manager's side of one running service: runs its process, records it,
// and when it ends marks the service stopped (with ERROR_PROCESS_ABORTED when
// the process did not report stopped itself), removes a service marked for
// deletion and carries out the failure action that is due.
class ServiceMonitor {
public:
    explicit ServiceMonitor(std::string name);
    // Returns when the service is stopped and no restart is due.
    void run();

private:
    pid_t startProcess(const std::vector<std::string>& argv);
    // True when a restart is due after the process ended with waitStatus.
    bool recordEnd(int waitStatus, DWORD& restartDelay);
    bool markRestarting();
    void recordProcess(pid_t process);
    static int shellStatus(int waitStatus);

    std::string name;
};

#endif
