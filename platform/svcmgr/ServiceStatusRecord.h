#ifndef KOV_PLATFORM_SVCMGR_SERVICESTATUSRECORD_H
#define KOV_PLATFORM_SVCMGR_SERVICESTATUSRECORD_H

#include "windows.h"
#include "winsvc.h"

#include "KeyValueFile.h"

// The status a service last reported, and what the manager knows of its process.
struct ServiceStatusRecord {
    // A service that never ran is stopped.
    SERVICE_STATUS status{SERVICE_WIN32_OWN_PROCESS, SERVICE_STOPPED, 0, 0, 0, 0, 0};
    DWORD processId = 0;
    // The last process's status as a shell shows it (128 + signal for a
    // signal); -1 before any process has ended.
    int processExitStatus = -1;
    DWORD failureCount = 0;

    KeyValueFile toRecord() const;
    static ServiceStatusRecord fromRecord(const KeyValueFile& record);
};

#endif
