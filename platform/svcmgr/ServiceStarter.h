#ifndef KOV_PLATFORM_SVCMGR_SERVICESTARTER_H
#define KOV_PLATFORM_SVCMGR_SERVICESTARTER_H

#include <string>

#include "windows.h"

// Starts a service: checks that it can start, marks it start pending and
// hands it to a monitor process of its own (the program "kovscm" beside this
// library), which runs the service's process and watches it end.
class ServiceStarter {
public:
    // 0, or the Windows error code of the failure.
    static DWORD start(const std::string& name);

private:
    static DWORD markStartPending(const std::string& name);
    static DWORD runMonitor(const std::string& name);
    static std::string monitorProgram();
};

#endif
