// The exported functions of a service process.
#include "windows.h"
#include "winsvc.h"

#include "ServiceDispatcher.h"

// Blocks the calling thread until the service reports SERVICE_STOPPED, since dispatch runs the
// control loop on it.
BOOL WINAPI StartServiceCtrlDispatcherA(const SERVICE_TABLE_ENTRYA* lpServiceStartTable) {
    return ServiceDispatcher::instance().dispatch(lpServiceStartTable);
}

SERVICE_STATUS_HANDLE WINAPI RegisterServiceCtrlHandlerA(LPCSTR lpServiceName, LPHANDLER_FUNCTION lpHandlerProc) {
    return ServiceDispatcher::instance().registerHandler(lpServiceName, lpHandlerProc);
}

// Accepts just the handle that registerHandler returned in this process, and only once dispatch
// has begun.
BOOL WINAPI SetServiceStatus(SERVICE_STATUS_HANDLE hServiceStatus, LPSERVICE_STATUS lpServiceStatus) {
    return ServiceDispatcher::instance().setStatus(hServiceStatus, lpServiceStatus);
}
