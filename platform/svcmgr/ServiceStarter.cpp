#include "ServiceStarter.h"

#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "winsvc.h"

#include "ServiceCommandLine.h"
#include "ServiceDatabase.h"

extern char** environ;

DWORD ServiceStarter::start(const std::string& name) {
    const DWORD refused = markStartPending(name);
    if (refused != ERROR_SUCCESS) {
        return refused;
    }
    const DWORD failed = runMonitor(name);
    if (failed != ERROR_SUCCESS) {
        ServiceDatabase::Lock lock;
        ServiceStatusRecord status = ServiceDatabase::readRecordedStatus(name);
        status.status.dwCurrentState = SERVICE_STOPPED;
        status.monitor = {};
        ServiceDatabase::writeStatus(name, status);
    }
    return failed;
}

DWORD ServiceStarter::markStartPending(const std::string& name) {
    ServiceDatabase::Lock lock;
    const std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
    if (!config) {
        return ERROR_SERVICE_DOES_NOT_EXIST;
    }
    if (config->markedForDelete) {
        return ERROR_SERVICE_MARKED_FOR_DELETE;
    }
    if (config->startType == SERVICE_DISABLED) {
        return ERROR_SERVICE_DISABLED;
    }
    ServiceStatusRecord status = ServiceDatabase::readStatus(name);
    if (status.status.dwCurrentState != SERVICE_STOPPED) {
        return ERROR_SERVICE_ALREADY_RUNNING;
    }
    if (!ServiceCommandLine::resolve(config->binaryPathName)) {
        return ERROR_FILE_NOT_FOUND;
    }
    // Until the process reports, the manager itself says start pending and
    // that no control is accepted yet; the starter backs that state until
    // the monitor takes over.
    status.status = SERVICE_STATUS{config->serviceType, SERVICE_START_PENDING, 0, 0, 0, 0, 0};
    status.setProcess({});
    status.monitor = ProcessIdentity::self();
    return ServiceDatabase::writeStatus(name, status);
}

// The monitor forks itself away at once, so that its first process ends and
// the caller is left with no child to wait for.
DWORD ServiceStarter::runMonitor(const std::string& name) {
    const std::string program = monitorProgram();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(name.c_str()), nullptr};
    pid_t monitor = 0;
    if (program.empty() || posix_spawn(&monitor, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return ERROR_FILE_NOT_FOUND;
    }
    int status = 0;
    // Waits only for the monitor's first process; a signal that interrupts the wait just repeats
    // it.
    while (waitpid(monitor, &status, 0) < 0) {
        if (errno != EINTR) {
            return ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    // Success means that the monitor detached itself, not that the service is running.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ERROR_SUCCESS : ERROR_NOT_ENOUGH_MEMORY;
}

std::string ServiceStarter::monitorProgram() {
    Dl_info info{};
    // The address of this very function leads dladdr to the file that holds this code. A path of
    // "/opt/app/libx.so" gives "/opt/app/kovscm", and a bare "libx.so" gives "./kovscm".
    if (dladdr(reinterpret_cast<void*>(&ServiceStarter::monitorProgram), &info) == 0 || info.dli_fname == nullptr) {
        return std::string();
    }
    const std::string library = info.dli_fname;
    const std::size_t slash = library.rfind('/');
    return (slash == std::string::npos ? std::string(".") : library.substr(0, slash)) + "/kovscm";
}
