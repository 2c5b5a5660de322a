#ifndef KOV_PLATFORM_SVCMGR_SERVICEDISPATCHER_H
#define KOV_PLATFORM_SVCMGR_SERVICEDISPATCHER_H

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>

#include "windows.h"
#include "winsvc.h"

// The dispatcher of a service process: the service main's thread, the
// controls that arrive as signals, and the status the service reports, which
// the control handler, the service main and other threads may all set.
class ServiceDispatcher {
public:
    static ServiceDispatcher& instance();

    BOOL dispatch(const SERVICE_TABLE_ENTRYA* table);
    SERVICE_STATUS_HANDLE registerHandler(LPCSTR name, LPHANDLER_FUNCTION handler);
    BOOL setStatus(SERVICE_STATUS_HANDLE handle, const SERVICE_STATUS* status);

private:
    ServiceDispatcher() = default;
    static void* runServiceMain(void* dispatcher);
    void receiveControls();
    void waitForServiceMain();
    SERVICE_STATUS_HANDLE statusHandle();

    std::string serviceName;
    LPSERVICE_MAIN_FUNCTIONA serviceMain = nullptr;
    std::atomic<LPHANDLER_FUNCTION> handler{nullptr};
    std::atomic<bool> dispatching{false};
    std::atomic<bool> stopped{false};
    std::mutex statusLock;
    std::mutex mainLock;
    std::condition_variable mainEnded;
    bool serviceMainReturned = false;
};

#endif
