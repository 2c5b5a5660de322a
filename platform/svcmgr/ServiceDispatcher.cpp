#include "ServiceDispatcher.h"

#include <pthread.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "ControlSignals.h"
#include "ServiceDatabase.h"
#include "ServiceName.h"

namespace {

// How often the dispatcher looks whether the service has stopped.
const long CONTROL_WAIT_MS = 50;
// How long the dispatcher gives a stopped service's main to return.
const auto SERVICE_MAIN_GRACE = std::chrono::seconds(2);

}  // namespace

ServiceDispatcher& ServiceDispatcher::instance() {
    // Never destroyed: the service's threads may report while the process exits.
    static ServiceDispatcher* dispatcher = new ServiceDispatcher;
    return *dispatcher;
}

BOOL ServiceDispatcher::dispatch(const SERVICE_TABLE_ENTRYA* table) {
    // Only the first table entry is used; later ones are not looked at.
    if (table == nullptr || table[0].lpServiceName == nullptr || table[0].lpServiceProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const char* started = std::getenv("KOV_SCM_SERVICE");
    // The exchange runs only when the variable is set, so a refused call outside a service leaves
    // the flag clear. Nothing here clears it again, so a process can dispatch once.
    if (started == nullptr || dispatching.exchange(true)) {
        SetLastError(started == nullptr ? ERROR_FAILED_SERVICE_CONTROLLER_CONNECT : ERROR_SERVICE_ALREADY_RUNNING);
        return FALSE;
    }
    serviceName = started;
    // What the service process starts must not take itself for a service.
    unsetenv("KOV_SCM_SERVICE");
    serviceMain = table[0].lpServiceProc;
    // Must come before pthread_create, because a new thread inherits its creator's signal mask.
    ControlSignals::blockAndIgnore();

    pthread_t mainThread;
    if (pthread_create(&mainThread, nullptr, runServiceMain, this) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    pthread_detach(mainThread);
    receiveControls();
    waitForServiceMain();
    return TRUE;
}

void* ServiceDispatcher::runServiceMain(void* dispatcher) {
    auto* self = static_cast<ServiceDispatcher*>(dispatcher);
    char* argv[] = {const_cast<char*>(self->serviceName.c_str()), nullptr};
    self->serviceMain(1, argv);
    // Setting the flag under mainLock keeps the waiter from missing the notification between its
    // test and its sleep.
    std::lock_guard<std::mutex> guard(self->mainLock);
    self->serviceMainReturned = true;
    self->mainEnded.notify_all();
    return nullptr;
}

// Controls that come before the service registers its handler are dropped,
// as the manager drops them.
void ServiceDispatcher::receiveControls() {
    while (!stopped.load()) {
        const DWORD control = ControlSignals::waitForControl(CONTROL_WAIT_MS);
        // Loaded once, so that the pointer tested is the one called. The handler runs on this
        // thread, and a slow one delays the next look at stopped.
        const LPHANDLER_FUNCTION registered = handler.load();
        if (control != 0 && registered != nullptr) {
            registered(control);
        }
    }
}

void ServiceDispatcher::waitForServiceMain() {
    std::unique_lock<std::mutex> guard(mainLock);
    // Returns at once if main has already ended. After the grace time dispatch returns even though
    // the detached thread may still be running.
    mainEnded.wait_for(guard, SERVICE_MAIN_GRACE, [this] { return serviceMainReturned; });
}

SERVICE_STATUS_HANDLE ServiceDispatcher::statusHandle() { return reinterpret_cast<SERVICE_STATUS_HANDLE>(this); }

SERVICE_STATUS_HANDLE ServiceDispatcher::registerHandler(LPCSTR name, LPHANDLER_FUNCTION handlerProc) {
    if (handlerProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!dispatching.load() || name == nullptr || !ServiceName::same(name, serviceName)) {
        SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
        return nullptr;
    }
    handler.store(handlerProc);
    return statusHandle();
}

BOOL ServiceDispatcher::setStatus(SERVICE_STATUS_HANDLE handle, const SERVICE_STATUS* status) {
    if (handle == nullptr || handle != statusHandle() || !dispatching.load()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (status == nullptr || status->dwCurrentState < SERVICE_STOPPED || status->dwCurrentState > SERVICE_PAUSED) {
        SetLastError(ERROR_INVALID_DATA);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(statusLock);
    // A service that has stopped is done with the dispatcher, whether or not
    // the manager could record it: the process's end tells the manager.
    if (status->dwCurrentState == SERVICE_STOPPED) {
        stopped.store(true);
    }
    ServiceDatabase::Lock lock;
    ServiceStatusRecord record = ServiceDatabase::readRecordedStatus(serviceName);
    record.status = *status;
    record.setProcess(ProcessIdentity::self());
    const DWORD failure = lock.held() ? ServiceDatabase::writeStatus(serviceName, record) : ERROR_ACCESS_DENIED;
    if (failure != ERROR_SUCCESS) {
        SetLastError(failure);
        return FALSE;
    }
    return TRUE;
}
