/*
 * Starts a service's process, waits for it to end, and either returns or sleeps and starts it
 * again. The record in ServiceDatabase is the state these steps share. Each step that touches it
 * takes the lock for itself, so the lock is free during waitpid and Sleep and the record may
 * change meanwhile. That is why each step reads it afresh.
 */
#include "ServiceMonitor.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "ServiceCommandLine.h"
#include "ServiceDatabase.h"

ServiceMonitor::ServiceMonitor(std::string name) : name(std::move(name)) {}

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
        // The pointers borrow from argv, which has to stay unchanged until execv.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    arguments.push_back(nullptr);
    const std::string output = ServiceDatabase::outputLog(name);
    const std::string folder = ServiceDatabase::stateFolder();
    // The process finds out from this which service the manager started.
    setenv("KOV_SCM_SERVICE", name.c_str(), 1);
    const pid_t process = fork();
    if (process == 0) {
        const int in = ::open("/dev/null", O_RDONLY);
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0 || chdir(folder.c_str()) != 0) {
            _exit(127);
        }
        execv(arguments[0], arguments.data());
        // _exit leaves out the exit handlers and stdio buffers the child copied from the monitor.
        _exit(127);
    }
    unsetenv("KOV_SCM_SERVICE");
    return process;
}

void ServiceMonitor::recordProcess(pid_t process) {
    ServiceDatabase::Lock lock;
    ServiceStatusRecord status = ServiceDatabase::readStatus(name);
    status.processId = static_cast<DWORD>(process);
    ServiceDatabase::writeStatus(name, status);
}

bool ServiceMonitor::recordEnd(int waitStatus, DWORD& restartDelay) {
    ServiceDatabase::Lock lock;
    ServiceStatusRecord status = ServiceDatabase::readStatus(name);
    status.processId = 0;
    status.processExitStatus = shellStatus(waitStatus);
    // Also true when no process could be started, since the state is then still start pending.
    const bool aborted = status.status.dwCurrentState != SERVICE_STOPPED;
    if (aborted) {
        status.status.dwCurrentState = SERVICE_STOPPED;
        status.status.dwControlsAccepted = 0;
        status.status.dwWin32ExitCode = ERROR_PROCESS_ABORTED;
        status.status.dwServiceSpecificExitCode = 0;
        status.status.dwWaitHint = 0;
        ++status.failureCount;
    }
    ServiceDatabase::writeStatus(name, status);

    const std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
    if (config && config->markedForDelete) {
        ServiceDatabase::remove(name);
        return false;
    }
    if (!aborted || !config || config->failureActions.empty()) {
        return false;
    }
    // Past the end of the list the last action repeats, as on Windows.
    const std::size_t index = std::min<std::size_t>(status.failureCount, config->failureActions.size()) - 1;
    // The count was raised above, so the first failure takes index 0. With three actions, the
    // third and fifth failures both take index 2.
    const SC_ACTION& action = config->failureActions[index];
    restartDelay = action.Delay;
    return action.Type == SC_ACTION_RESTART;
}

bool ServiceMonitor::markRestarting() {
    ServiceDatabase::Lock lock;
    const std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
    ServiceStatusRecord status = ServiceDatabase::readStatus(name);
    // A start by someone else during the delay has changed the state, and this monitor then gives
    // way.
    if (!config || config->markedForDelete || status.status.dwCurrentState != SERVICE_STOPPED) {
        return false;
    }
    // failureCount is kept, so the next failure moves on to the next action.
    status.status = SERVICE_STATUS{config->serviceType, SERVICE_START_PENDING, 0, 0, 0, 0, 0};
    return ServiceDatabase::writeStatus(name, status);
}

int ServiceMonitor::shellStatus(int waitStatus) {
    if (WIFEXITED(waitStatus)) {
        return WEXITSTATUS(waitStatus);
    }
    // A process ended by SIGKILL (9) gives 137.
    return WIFSIGNALED(waitStatus) ? 128 + WTERMSIG(waitStatus) : -1;
}
