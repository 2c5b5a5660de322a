#include "KOVSvcStatus.h"

#include <string>

#include "KOVSvcLogger.h"

KOVSvcStatus& KOVSvcStatus::instance() {
    // Never destroyed: the exit hook reports while the process exits.
    static KOVSvcStatus* serviceStatus = new KOVSvcStatus;
    return *serviceStatus;
}

KOVSvcStatus::KOVSvcStatus()
    : status{SERVICE_WIN32_OWN_PROCESS, SERVICE_STOPPED, SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN, 0, 0, 0, 0} {}

void KOVSvcStatus::setHandle(SERVICE_STATUS_HANDLE statusHandle) {
    std::lock_guard<std::mutex> guard(lock);
    handle = statusHandle;
}

void KOVSvcStatus::report(DWORD state) {
    std::lock_guard<std::mutex> guard(lock);
    status.dwCurrentState = state;
    status.dwCheckPoint = 0;
    sendLocked();
}

void KOVSvcStatus::report(DWORD state, DWORD waitHint) {
    std::lock_guard<std::mutex> guard(lock);
    status.dwCurrentState = state;
    status.dwCheckPoint = 0;
    status.dwWaitHint = waitHint;
    sendLocked();
}

DWORD KOVSvcStatus::reportStartProgress() {
    std::lock_guard<std::mutex> guard(lock);
    status.dwCurrentState = SERVICE_START_PENDING;
    ++status.dwCheckPoint;
    sendLocked();
    return status.dwCheckPoint;
}

void KOVSvcStatus::reportStopped(DWORD serviceSpecificCode) {
    std::lock_guard<std::mutex> guard(lock);
    status.dwCurrentState = SERVICE_STOPPED;
    status.dwCheckPoint = 0;
    status.dwWin32ExitCode = serviceSpecificCode == 0 ? NO_ERROR : ERROR_SERVICE_SPECIFIC_ERROR;
    status.dwServiceSpecificExitCode = serviceSpecificCode;
    sendLocked();
}

void KOVSvcStatus::reportCurrent() {
    std::lock_guard<std::mutex> guard(lock);
    sendLocked();
}

// The caller must already hold the lock; taking it here again would deadlock, as std::mutex is not
// recursive. A failed send is logged and not retried.
void KOVSvcStatus::sendLocked() {
    if (!SetServiceStatus(handle, &status)) {
        logError(__FILE__, "KOVSvcStatus::report",
                 "Unable to report the service status. RC: " + std::to_string(GetLastError()));
    }
}
