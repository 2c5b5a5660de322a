// The exported database functions of the service manager stand-in.
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "windows.h"
#include "winsvc.h"

#include "ControlSignals.h"
#include "ScmHandles.h"
#include "ServiceDatabase.h"
#include "ServiceStarter.h"

namespace {

// The most that a caller may ask of the manager while KOV_SCM_ACCESS is "read-only"; one bit
// outside this mask refuses the whole open.
const DWORD MANAGER_READ_RIGHTS = SC_MANAGER_CONNECT | SC_MANAGER_ENUMERATE_SERVICE | 0x0010;
const DWORD SERVICE_READ_RIGHTS =
    SERVICE_QUERY_CONFIG | SERVICE_QUERY_STATUS | SERVICE_ENUMERATE_DEPENDENTS | SERVICE_INTERROGATE | 0x00020000;

BOOL fail(DWORD code) {
    SetLastError(code);
    return FALSE;
}

SC_HANDLE failHandle(DWORD code) {
    SetLastError(code);
    return nullptr;
}

// A caller without administrator rights may only read.
bool isGranted(DWORD desiredAccess, DWORD readRights) {
    // Clearing the read rights leaves the bits that go too far: SERVICE_QUERY_STATUS |
    // SERVICE_START leaves SERVICE_START, so a read-only caller is refused. With any other value
    // of the variable, or none, every request is granted.
    const char* access = std::getenv("KOV_SCM_ACCESS");
    const bool readOnly = access != nullptr && std::strcmp(access, "read-only") == 0;
    return !readOnly || (desiredAccess & ~readRights) == 0;
}

BOOL succeeded(DWORD failure) { return failure == ERROR_SUCCESS ? TRUE : fail(failure); }

bool isBlank(LPCSTR text) { return text == nullptr || *text == '\0'; }

// The handle of a service opened with every right of needed.
std::optional<ScmHandle> serviceWith(SC_HANDLE service, DWORD needed) {
    std::optional<ScmHandle> handle = ScmHandles::find(service, ScmHandle::Kind::Service);
    // Every bit of needed must be present, not just one. The rights are those stored when the
    // handle was made, so a later change of KOV_SCM_ACCESS does not touch open handles. For a bad
    // handle, find has already set the error.
    if (handle && (handle->access & needed) != needed) {
        SetLastError(ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    return handle;
}

// The service's record, when it still exists and is not marked for deletion.
std::optional<ServiceConfig> liveConfig(const std::string& name) {
    // Call this with the database lock held, and keep the lock until any write that relies on the
    // answer; otherwise another process could delete or mark the service in between.
    std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
    if (!config) {
        SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
        return std::nullopt;
    }
    if (config->markedForDelete) {
        SetLastError(ERROR_SERVICE_MARKED_FOR_DELETE);
        return std::nullopt;
    }
    return config;
}

bool isProgramServiceType(DWORD type) {
    // The interactive flag may accompany either base type, so it is cleared before the comparison.
    // Both bases combined, or neither, match nothing and are refused.
    const DWORD base = type & ~static_cast<DWORD>(SERVICE_INTERACTIVE_PROCESS);
    return base == SERVICE_WIN32_OWN_PROCESS || base == SERVICE_WIN32_SHARE_PROCESS;
}

bool isValidCreation(DWORD serviceType, DWORD startType, DWORD errorControl, LPCSTR binaryPathName) {
    // Start types below SERVICE_AUTO_START are the boot and system starts, which belong to
    // drivers. The error control is unsigned, so an upper limit is enough.
    return isProgramServiceType(serviceType) && startType >= SERVICE_AUTO_START && startType <= SERVICE_DISABLED &&
           errorControl <= SERVICE_ERROR_CRITICAL && !isBlank(binaryPathName);
}

BOOL setDescription(ServiceConfig& config, const SERVICE_DESCRIPTIONA* info) {
    // Null leaves the stored description alone, while an empty string clears it.
    if (info->lpDescription != nullptr) {
        config.description = info->lpDescription;
    }
    return TRUE;
}

BOOL setFailureActions(ServiceConfig& config, const SERVICE_FAILURE_ACTIONSA* info, DWORD access) {
    if (info->cActions > 0 && info->lpsaActions == nullptr) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    for (DWORD i = 0; i < info->cActions; ++i) {
        // A restart action starts the service later on, so the handle must itself carry
        // SERVICE_START. The whole list is checked before anything is assigned.
        if (info->lpsaActions[i].Type == SC_ACTION_RESTART && (access & SERVICE_START) == 0) {
            return fail(ERROR_ACCESS_DENIED);
        }
    }
    // The pointer decides, not the count: a null array keeps both the old period and the old
    // actions, while a non-null array with a count of 0 empties the list and still sets the
    // period.
    if (info->lpsaActions != nullptr) {
        config.failureResetPeriod = info->dwResetPeriod;
        config.failureActions.assign(info->lpsaActions, info->lpsaActions + info->cActions);
    }
    return TRUE;
}

BOOL setFailureActionsFlag(ServiceConfig& config, const SERVICE_FAILURE_ACTIONS_FLAG* info) {
    config.failureActionsOnNonCrashFailures = info->fFailureActionsOnNonCrashFailures != FALSE;
    return TRUE;
}

BOOL changeConfig(ServiceConfig& config, DWORD infoLevel, LPVOID info, DWORD access) {
    switch (infoLevel) {
        case SERVICE_CONFIG_DESCRIPTION:
            return setDescription(config, static_cast<const SERVICE_DESCRIPTIONA*>(info));
        case SERVICE_CONFIG_FAILURE_ACTIONS:
            return setFailureActions(config, static_cast<const SERVICE_FAILURE_ACTIONSA*>(info), access);
        default:
            return setFailureActionsFlag(config, static_cast<const SERVICE_FAILURE_ACTIONS_FLAG*>(info));
    }
}

}  // namespace

SC_HANDLE WINAPI OpenSCManagerA(LPCSTR lpMachineName, LPCSTR lpDatabaseName, DWORD dwDesiredAccess) {
    // Only null or an empty string means this machine; any name, even the machine's own, is
    // refused.
    if (!isBlank(lpMachineName)) {
        return failHandle(RPC_S_SERVER_UNAVAILABLE);
    }
    if (lpDatabaseName != nullptr && std::strcmp(lpDatabaseName, SERVICES_ACTIVE_DATABASEA) != 0) {
        return failHandle(ERROR_DATABASE_DOES_NOT_EXIST);
    }
    if (!isGranted(dwDesiredAccess, MANAGER_READ_RIGHTS)) {
        return failHandle(ERROR_ACCESS_DENIED);
    }
    // This lock is a temporary that is released before the branch is taken. It only probes whether
    // the database can be reached, and it waits while another process holds the lock.
    if (!ServiceDatabase::Lock().held()) {
        return failHandle(ERROR_DATABASE_DOES_NOT_EXIST);
    }
    return ScmHandles::add({ScmHandle::Kind::Manager, dwDesiredAccess, std::string()});
}

SC_HANDLE WINAPI CreateServiceA(SC_HANDLE hSCManager, LPCSTR lpServiceName, LPCSTR lpDisplayName,
                                DWORD dwDesiredAccess, DWORD dwServiceType, DWORD dwStartType, DWORD dwErrorControl,
                                LPCSTR lpBinaryPathName, LPCSTR lpLoadOrderGroup, LPDWORD lpdwTagId,
                                LPCSTR lpDependencies, LPCSTR lpServiceStartName, LPCSTR lpPassword) {
    const std::optional<ScmHandle> manager = ScmHandles::find(hSCManager, ScmHandle::Kind::Manager);
    if (!manager) {
        return nullptr;
    }
    if ((manager->access & SC_MANAGER_CREATE_SERVICE) == 0) {
        return failHandle(ERROR_ACCESS_DENIED);
    }
    const std::string name = lpServiceName == nullptr ? std::string() : lpServiceName;
    const std::string displayName = isBlank(lpDisplayName) ? name : lpDisplayName;
    if (!ServiceDatabase::isValidName(name) || !ServiceDatabase::isValidName(displayName)) {
        return failHandle(ERROR_INVALID_NAME);
    }
    // Load order groups, tags and dependencies are for drivers and services
    // that this manager does not run.
    if (!isValidCreation(dwServiceType, dwStartType, dwErrorControl, lpBinaryPathName) || !isBlank(lpLoadOrderGroup) ||
        lpdwTagId != nullptr || !isBlank(lpDependencies)) {
        return failHandle(ERROR_INVALID_PARAMETER);
    }
    ServiceDatabase::Lock lock;
    if (const std::optional<ServiceConfig> existing = ServiceDatabase::readConfig(name)) {
        return failHandle(existing->markedForDelete ? ERROR_SERVICE_MARKED_FOR_DELETE : ERROR_SERVICE_EXISTS);
    }
    ServiceConfig config;
    config.name = name;
    config.displayName = displayName;
    config.serviceType = dwServiceType;
    config.startType = dwStartType;
    config.errorControl = dwErrorControl;
    config.binaryPathName = lpBinaryPathName;
    config.serviceStartName = isBlank(lpServiceStartName) ? "LocalSystem" : lpServiceStartName;
    config.passwordGiven = !isBlank(lpPassword);
    DWORD failure = lock.held() ? ServiceDatabase::writeConfig(config) : ERROR_ACCESS_DENIED;
    if (failure == ERROR_SUCCESS) {
        failure = ServiceDatabase::writeStatus(name, ServiceStatusRecord());
    }
    if (failure != ERROR_SUCCESS) {
        ServiceDatabase::remove(name);
        return failHandle(failure);
    }
    return ScmHandles::add({ScmHandle::Kind::Service, dwDesiredAccess, name});
}

SC_HANDLE WINAPI OpenServiceA(SC_HANDLE hSCManager, LPCSTR lpServiceName, DWORD dwDesiredAccess) {
    // Any manager handle will do, whatever rights it was opened with.
    if (!ScmHandles::find(hSCManager, ScmHandle::Kind::Manager)) {
        return nullptr;
    }
    const std::string name = lpServiceName == nullptr ? std::string() : lpServiceName;
    if (!ServiceDatabase::isValidName(name)) {
        return failHandle(ERROR_INVALID_NAME);
    }
    ServiceDatabase::Lock lock;
    const std::optional<ServiceConfig> config = liveConfig(name);
    if (!config) {
        return nullptr;
    }
    // Tested after the lookup, so a missing service is reported as missing even to a caller whose
    // rights would not have sufficed.
    if (!isGranted(dwDesiredAccess, SERVICE_READ_RIGHTS)) {
        return failHandle(ERROR_ACCESS_DENIED);
    }
    // Keeps the spelling from creation rather than the caller's: opening "MYSVC" when the service
    // was created as "MySvc" stores "MySvc", since the lookup ignores case.
    return ScmHandles::add({ScmHandle::Kind::Service, dwDesiredAccess, config->name});
}

BOOL WINAPI CloseServiceHandle(SC_HANDLE hSCObject) {
    // Takes handles of both kinds. Closing the same handle twice fails the second time, because
    // the first call erased it from the table.
    return ScmHandles::remove(hSCObject) ? TRUE : fail(ERROR_INVALID_HANDLE);
}

BOOL WINAPI QueryServiceStatus(SC_HANDLE hService, LPSERVICE_STATUS lpServiceStatus) {
    const std::optional<ScmHandle> service = serviceWith(hService, SERVICE_QUERY_STATUS);
    if (!service) {
        return FALSE;
    }
    if (lpServiceStatus == nullptr) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    ServiceDatabase::Lock lock;
    // The record is checked first because readStatus gives a default status for a service that
    // does not exist. With readConfig instead of liveConfig, a service marked for deletion can
    // still be queried.
    if (!ServiceDatabase::readConfig(service->serviceName)) {
        return fail(ERROR_SERVICE_DOES_NOT_EXIST);
    }
    *lpServiceStatus = ServiceDatabase::readStatus(service->serviceName).status;
    return TRUE;
}

BOOL WINAPI ChangeServiceConfig2A(SC_HANDLE hService, DWORD dwInfoLevel, LPVOID lpInfo) {
    const std::optional<ScmHandle> service = serviceWith(hService, SERVICE_CHANGE_CONFIG);
    if (!service) {
        return FALSE;
    }
    if (dwInfoLevel != SERVICE_CONFIG_DESCRIPTION && dwInfoLevel != SERVICE_CONFIG_FAILURE_ACTIONS &&
        dwInfoLevel != SERVICE_CONFIG_FAILURE_ACTIONS_FLAG) {
        return fail(ERROR_INVALID_LEVEL);
    }
    if (lpInfo == nullptr) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    ServiceDatabase::Lock lock;
    std::optional<ServiceConfig> config = liveConfig(service->serviceName);
    if (!config) {
        return FALSE;
    }
    if (!changeConfig(*config, dwInfoLevel, lpInfo, service->access)) {
        return FALSE;
    }
    return succeeded(ServiceDatabase::writeConfig(*config));
}

BOOL WINAPI DeleteService(SC_HANDLE hService) {
    const std::optional<ScmHandle> service = serviceWith(hService, DELETE);
    if (!service) {
        return FALSE;
    }
    ServiceDatabase::Lock lock;
    std::optional<ServiceConfig> config = liveConfig(service->serviceName);
    if (!config) {
        return FALSE;
    }
    const ServiceStatusRecord status = ServiceDatabase::readStatus(config->name);
    if (status.hasEnded()) {
        ServiceDatabase::remove(config->name);
        return TRUE;
    }
    config->markedForDelete = true;
    return succeeded(ServiceDatabase::writeConfig(*config));
}

BOOL WINAPI StartServiceA(SC_HANDLE hService, DWORD dwNumServiceArgs, LPCSTR* lpServiceArgVectors) {
    // Start arguments go to the service main on Windows; the stand-in's
    // service main receives the service name only.
    static_cast<void>(dwNumServiceArgs);
    static_cast<void>(lpServiceArgVectors);
    const std::optional<ScmHandle> service = serviceWith(hService, SERVICE_START);
    if (!service) {
        return FALSE;
    }
    return succeeded(ServiceStarter::start(service->serviceName));
}

BOOL WINAPI ControlService(SC_HANDLE hService, DWORD dwControl, LPSERVICE_STATUS lpServiceStatus) {
    const std::optional<ScmHandle> service = serviceWith(hService, SERVICE_STOP);
    if (!service) {
        return FALSE;
    }
    const int signal = ControlSignals::signalFor(dwControl);
    if (signal == 0 || lpServiceStatus == nullptr) {
        return fail(signal == 0 ? ERROR_INVALID_SERVICE_CONTROL : ERROR_INVALID_PARAMETER);
    }
    // A service marked for deletion still takes controls through a handle
    // opened before, so that it can be stopped and go.
    ServiceDatabase::Lock lock;
    if (!ServiceDatabase::readConfig(service->serviceName)) {
        return fail(ERROR_SERVICE_DOES_NOT_EXIST);
    }
    const ServiceStatusRecord record = ServiceDatabase::readStatus(service->serviceName);
    const DWORD state = record.status.dwCurrentState;
    if (state == SERVICE_STOPPED) {
        return fail(ERROR_SERVICE_NOT_ACTIVE);
    }
    // A stop reaches only a service that has started and is not stopping
    // yet; a shutdown reaches every service that accepts it.
    const bool isStop = dwControl == SERVICE_CONTROL_STOP;
    const DWORD acceptFlag = isStop ? SERVICE_ACCEPT_STOP : SERVICE_ACCEPT_SHUTDOWN;
    const bool pending = state == SERVICE_START_PENDING || state == SERVICE_STOP_PENDING;
    if ((record.status.dwControlsAccepted & acceptFlag) == 0 || (isStop && pending) || record.processId == 0) {
        return fail(ERROR_SERVICE_CANNOT_ACCEPT_CTRL);
    }
    if (kill(static_cast<pid_t>(record.processId), signal) != 0) {
        return fail(ERROR_SERVICE_NOT_ACTIVE);
    }
    *lpServiceStatus = record.status;
    return TRUE;
}
