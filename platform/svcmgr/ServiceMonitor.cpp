#include "ServiceMonitor.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "ServiceCommandLine.h"
#include "ServiceDatabase.h"

namespace {

// How often the monitor tries again to record a process's end.
const DWORD RECORD_RETRY_MS = 1000;

}  // namespace

ServiceMonitor::ServiceMonitor(std::string name) : name(std::move(name)), self(ProcessIdentity::self()) {}

bool ServiceMonitor::takeOver() {
    ServiceDatabase::Lock lock;
    ServiceStatusRecord status = ServiceDatabase::readRecordedStatus(name);
    status.monitor = self;
    return lock.held() && ServiceDatabase::writeStatus(name, status) == ERROR_SUCCESS;
}

void ServiceMonitor::run() {
    for (;;) {
        std::optional<std::vector<std::string>> argv;
        {
            // The configuration is read again on each round, so a restart uses the command line as
            // it is then. The block ends the lock before the fork.
            ServiceDatabase::Lock lock;
            const std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
            if (config) {
                argv = ServiceCommandLine::resolve(config->binaryPathName);
            }
        }
        const pid_t process = argv ? startProcess(*argv) : -1;
        int waitStatus = 0;
        if (process > 0) {
            recordProcess(process);
            while (waitpid(process, &waitStatus, 0) < 0 && errno == EINTR) {
            }
        } else {
            // Encodes an exit with 127, so shellStatus gives the same 127 as a child whose execv
            // failed.
            waitStatus = 127 << 8;
        }
        DWORD restartDelay = 0;
        if (!recordEnd(waitStatus, restartDelay)) {
            return;
        }
        Sleep(restartDelay);
        if (!markRestarting()) {
            return;
        }
    }
}

pid_t ServiceMonitor::startProcess(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const std::string& argument : argv) {
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const std::string folder = ServiceDatabase::stateFolder();
    const int output = ServiceDatabase::openOutputLog(name);
    const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (output < 0 || in < 0) {
        for (const int fd : {output, in}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
        return -1;
    }
    // The process finds out from this which service the manager started.
    setenv("KOV_SCM_SERVICE", name.c_str(), 1);
    const pid_t process = fork();
    if (process == 0) {
        if (dup2(in, 0) < 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0 || chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execv(arguments[0], arguments.data());
        _exit(127);
    }
    unsetenv("KOV_SCM_SERVICE");
    ::close(output);
    ::close(in);
    return process;
}

void ServiceMonitor::recordProcess(pid_t process) {
    ServiceDatabase::Lock lock;
    ServiceStatusRecord status = ServiceDatabase::readRecordedStatus(name);
    if (status.monitor == self) {
        status.setProcess(ProcessIdentity::of(process));
        ServiceDatabase::writeStatus(name, status);
    }
}

bool ServiceMonitor::recordEnd(int waitStatus, DWORD& restartDelay) {
    for (;;) {
        const std::optional<bool> restart = tryRecordEnd(shellStatus(waitStatus), restartDelay);
        if (restart) {
            return *restart;
        }
        Sleep(RECORD_RETRY_MS);
    }
}

std::optional<bool> ServiceMonitor::tryRecordEnd(int exitStatus, DWORD& restartDelay) {
    ServiceDatabase::Lock lock;
    ServiceStatusRecord status = ServiceDatabase::readRecordedStatus(name);
    if (!ServiceDatabase::exists(name) || status.monitor != self) {
        return false;
    }
    const std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
    const bool failed = status.recordEnd(exitStatus, config ? &*config : nullptr);
    if (!lock.held() || ServiceDatabase::writeStatus(name, status) != ERROR_SUCCESS) {
        return std::nullopt;
    }

    if (config && config->markedForDelete) {
        ServiceDatabase::remove(name);
        return false;
    }
    if (!failed || !config || config->failureActions.empty()) {
        return false;
    }
    // Past the end of the list the last action repeats, as on Windows.
    const std::size_t index = std::min<std::size_t>(status.failureCount, config->failureActions.size()) - 1;
    const SC_ACTION& action = config->failureActions[index];
    restartDelay = action.Delay;
    return action.Type == SC_ACTION_RESTART;
}

bool ServiceMonitor::markRestarting() {
    ServiceDatabase::Lock lock;
    const std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
    ServiceStatusRecord status = ServiceDatabase::readRecordedStatus(name);
    if (!config || config->markedForDelete || status.status.dwCurrentState != SERVICE_STOPPED ||
        status.monitor != self) {
        return false;
    }
    status.status = SERVICE_STATUS{config->serviceType, SERVICE_START_PENDING, 0, 0, 0, 0, 0};
    return ServiceDatabase::writeStatus(name, status) == ERROR_SUCCESS;
}

int ServiceMonitor::shellStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    // A process ended by SIGKILL (9) gives 137.
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
}
