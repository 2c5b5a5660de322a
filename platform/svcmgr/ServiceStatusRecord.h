#ifndef KOV_PLATFORM_SVCMGR_SERVICESTATUSRECORD_H
#define KOV_PLATFORM_SVCMGR_SERVICESTATUSRECORD_H

#include <cstdint>

#include "windows.h"
#include "winsvc.h"

#include "KeyValueFile.h"
#include "ProcessIdentity.h"
#include "ServiceConfig.h"

// The status a service last reported, and what the manager knows of its
// processes: the service's own and the monitor that waits for it to end.
struct ServiceStatusRecord {
    // A service that never ran is stopped.
    SERVICE_STATUS status{SERVICE_WIN32_OWN_PROCESS, SERVICE_STOPPED, 0, 0, 0, 0, 0};
    DWORD processId = 0;
    uint64_t processStartTime = 0;
    // The last process's status as a shell shows it (128 + signal for a
    // signal); -1 before any process has ended, or when one ended unseen.
    int processExitStatus = -1;
    DWORD failureCount = 0;
    // When the last failure was counted, in milliseconds of the system's
    // clock since boot; 0 before any.
    uint64_t lastFailureTime = 0;
    ProcessIdentity monitor;

    ProcessIdentity process() const { return {processId, processStartTime}; }
    void setProcess(const ProcessIdentity& process);
    // The service's process has ended with exitStatus: the service is
    // stopped, with ERROR_PROCESS_ABORTED when it did not report stopped
    // itself. True for a failure, which is counted: such an abort, and, when
    // the failure-actions flag says so, a stop reported with a Win32 exit
    // code other than 0. A failure that comes once the reset period has
    // passed since the one before is the first again.
    bool recordEnd(int exitStatus, const ServiceConfig* config);
    // Stopped, and no process left that could change that.
    bool hasEnded() const;

    KeyValueFile toRecord() const;
    static ServiceStatusRecord fromRecord(const KeyValueFile& record);

private:
    void countFailure(DWORD resetPeriod);
};

#endif
