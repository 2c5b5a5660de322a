// The change notification port.
#include "KindApi.h"
#include "handleapi.h"

using namespace clustersim;

namespace {

// The invalid-handle value as the existing port asks for a new one.
const HCHANGE newPort = static_cast<HCHANGE>(INVALID_HANDLE_VALUE);

// Looks the handle up afresh, because a port can be closed by another thread while a call waits
// with the lock released.
bool portIsOpen(ApiCall& call, HCHANGE port) {
    return call.service().handles().find(port, HandleKind::NotifyPort) != nullptr;
}

}  // namespace

HCHANGE WINAPI CreateClusterNotifyPort(HCHANGE hChange, HCLUSTER hCluster, DWORD dwFilter, DWORD_PTR dwNotifyKey) {
    ApiCall call("CreateClusterNotifyPort");
    const DWORD status = call.enter(hCluster, HandleKind::Cluster);
    if (status != ERROR_SUCCESS) return failedHandle<HCHANGE>(status);
    NotificationHub& notifications = call.service().notifications();
    HCHANGE port = hChange;
    if (hChange == newPort) {
        port = static_cast<HCHANGE>(call.service().handles().open({HandleKind::NotifyPort, noObject, {}}));
        notifications.openPort(port);
    } else if (call.service().handles().use(hChange, HandleKind::NotifyPort) == nullptr) {
        return failedHandle<HCHANGE>(ERROR_INVALID_HANDLE);
    }
    notifications.addRegistration(port, dwFilter, dwNotifyKey, hCluster);
    return port;
}

// Takes the oldest notification of the port, waiting for one at most the
// given time. A name that does not fit leaves the notification queued.
DWORD WINAPI GetClusterNotify(HCHANGE hChange, DWORD_PTR* lpdwNotifyKey, LPDWORD lpdwFilterType, LPWSTR lpszName,
                              LPDWORD lpcchName, DWORD dwMilliseconds) {
    ApiCall call("GetClusterNotify", CallStyle::WritesOutput);
    const DWORD status = call.enter(hChange, HandleKind::NotifyPort, false);
    if (status != ERROR_SUCCESS) return status;
    if (lpcchName == nullptr) return ERROR_INVALID_PARAMETER;
    NotificationHub& notifications = call.service().notifications();
    const bool arrived = call.wait(
        dwMilliseconds, [&] { return notifications.front(hChange) != nullptr || !portIsOpen(call, hChange); });
    // A port closed under the wait dangles on Windows: that is a use after its close.
    if (call.service().handles().use(hChange, HandleKind::NotifyPort) == nullptr) return ERROR_INVALID_HANDLE;
    if (!arrived) return WAIT_TIMEOUT;
    const Notification& notification = *notifications.front(hChange);
    if (lpdwNotifyKey != nullptr) *lpdwNotifyKey = notification.key;
    if (lpdwFilterType != nullptr) *lpdwFilterType = notification.change;
    const DWORD written = OutputBuffer::text(notification.name, lpszName, lpcchName, call.moreDataInjected());
    if (written == ERROR_SUCCESS) notifications.pop(hChange);
    return written;
}

BOOL WINAPI CloseClusterNotifyPort(HCHANGE hChange) {
    ApiCall call("CloseClusterNotifyPort");
    const DWORD status = call.enter(hChange, HandleKind::NotifyPort, false);
    if (status != ERROR_SUCCESS) return failedBool(status);
    // Handle and queue go under one lock, so a waiter that wakes finds the port closed.
    call.service().handles().close(hChange, HandleKind::NotifyPort);
    call.service().notifications().closePort(hChange);
    return TRUE;
}
