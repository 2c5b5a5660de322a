#ifndef KOV_SERVICE_HOST_KOVSVCSTATUS_H
#define KOV_SERVICE_HOST_KOVSVCSTATUS_H

#include <mutex>

#include "windows.h"
#include "winsvc.h"

// The status record that the service reports. The control handler, the
// service main and the virtual machine's exit hook all change it, so every
// change and its report happen under one lock.
class KOVSvcStatus {
public:
    static KOVSvcStatus& instance();

    void setHandle(SERVICE_STATUS_HANDLE handle);
    // The state, with the wait hint unchanged. The check point goes back to 0.
    void report(DWORD state);
    void report(DWORD state, DWORD waitHint);
    // Start pending with the check point one further, so that a controller
    // waiting for the start sees progress; returns the new check point.
    DWORD reportStartProgress();
    // Stopped with ERROR_SERVICE_SPECIFIC_ERROR and the code (0 stops cleanly),
    // with the wait hint unchanged and the check point 0.
    void reportStopped(DWORD serviceSpecificCode);
    void reportCurrent();

private:
    KOVSvcStatus();
    void sendLocked();

    std::mutex lock;
    SERVICE_STATUS_HANDLE handle = nullptr;
    SERVICE_STATUS status;
};

#endif
