#ifndef KOV_PLATFORM_SVCMGR_SERVICECONFIG_H
#define KOV_PLATFORM_SVCMGR_SERVICECONFIG_H

#include <string>
#include <vector>

#include "windows.h"
#include "winsvc.h"

#include "KeyValueFile.h"

// What the database keeps of one service. No password: the manager only
// notes that one was given.
struct ServiceConfig {
    std::string name;
    std::string displayName;
    DWORD serviceType = SERVICE_WIN32_OWN_PROCESS;
    DWORD startType = SERVICE_DEMAND_START;
    DWORD errorControl = SERVICE_ERROR_NORMAL;
    std::string binaryPathName;
    std::string serviceStartName;
    bool passwordGiven = false;
    std::string description;
    DWORD failureResetPeriod = 0;
    std::vector<SC_ACTION> failureActions;
    // Whether a stop reported with a Win32 exit code other than 0 is a
    // failure too, not only a process that ends without reporting stopped.
    bool failureActionsOnNonCrashFailures = false;
    bool markedForDelete = false;

    KeyValueFile toRecord() const;
    static ServiceConfig fromRecord(const KeyValueFile& record);
};

#endif
