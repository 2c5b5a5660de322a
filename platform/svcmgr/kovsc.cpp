// The service manager's command line of the stand-in:
//   kovsc start|stop|shutdown|query|qc <service name>
//   kovsc wait <service name> <STATE> [seconds]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "windows.h"
#include "winsvc.h"

#include "ServiceDatabase.h"

namespace {

// Indexed by the SERVICE_ state values, which run from 1 to 7, so the order matters: index 4 is
// RUNNING. Slot 0 only fills the place of a value that is no state.
const char* const STATE_NAMES[] = {"", "STOPPED", "START_PENDING", "STOP_PENDING", "RUNNING",
                                   "CONTINUE_PENDING", "PAUSE_PENDING", "PAUSED"};

// The bound has to match the table's length; a state of 8 or more gives UNKNOWN instead of reading
// past the end.
const char* stateName(DWORD state) { return state < 8 ? STATE_NAMES[state] : "UNKNOWN"; }

// Returns 0 when nothing matches, which is free because no state has that value. The comparison is
// exact, so "running" is not found.
DWORD stateNamed(const char* name) {
    for (DWORD state = 1; state < 8; ++state) {
        if (std::strcmp(STATE_NAMES[state], name) == 0) {
            return state;
        }
    }
    return 0;
}

// Has to be called straight after the call that failed, before anything else can change the last
// error. The result becomes the exit status, which holds only 8 bits, so the code is folded into 1
// to 255 and a failure never looks like 0: 1060 % 255 is 40, which gives 41. Different codes can
// share a status; the printed line has the full one.
int failed(const char* call) {
    const DWORD code = GetLastError();
    std::printf("[SC] %s FAILED %u\n", call, code);
    return code == 0 ? 1 : static_cast<int>(code % 255 + 1);
}

// Reads the database record rather than asking the service API, because the process id and exit
// status are not part of SERVICE_STATUS.
void printStatus(const char* name) {
    ServiceDatabase::Lock lock;
    const ServiceStatusRecord record = ServiceDatabase::readStatus(name);
    const SERVICE_STATUS& status = record.status;
    std::printf("SERVICE_NAME: %s\n", name);
    std::printf("        STATE              : %u  %s\n", status.dwCurrentState, stateName(status.dwCurrentState));
    std::printf("        CONTROLS_ACCEPTED  : %u\n", status.dwControlsAccepted);
    std::printf("        WIN32_EXIT_CODE    : %u\n", status.dwWin32ExitCode);
    std::printf("        SERVICE_EXIT_CODE  : %u\n", status.dwServiceSpecificExitCode);
    std::printf("        CHECKPOINT         : %u\n", status.dwCheckPoint);
    std::printf("        WAIT_HINT          : %u\n", status.dwWaitHint);
    std::printf("        PID                : %u\n", record.processId);
    std::printf("        PROCESS_EXIT       : %d\n", record.processExitStatus);
}

int printConfig(const char* name) {
    ServiceDatabase::Lock lock;
    const std::optional<ServiceConfig> config = ServiceDatabase::readConfig(name);
    if (!config) {
        SetLastError(ERROR_SERVICE_DOES_NOT_EXIST);
        return failed("QueryServiceConfig");
    }
    std::printf("SERVICE_NAME: %s\n", config->name.c_str());
    std::printf("        TYPE               : %u\n", config->serviceType);
    std::printf("        START_TYPE         : %u\n", config->startType);
    std::printf("        ERROR_CONTROL      : %u\n", config->errorControl);
    std::printf("        BINARY_PATH_NAME   : %s\n", config->binaryPathName.c_str());
    std::printf("        DISPLAY_NAME       : %s\n", config->displayName.c_str());
    std::printf("        SERVICE_START_NAME : %s\n", config->serviceStartName.c_str());
    std::printf("        DESCRIPTION        : %s\n", config->description.c_str());
    std::printf("        RESET_PERIOD       : %u seconds\n", config->failureResetPeriod);
    for (const SC_ACTION& action : config->failureActions) {
        std::printf("        FAILURE_ACTION     : %d after %u ms\n", action.Type, action.Delay);
    }
    std::printf("        NONCRASH_FAILURES  : %s\n", config->failureActionsOnNonCrashFailures ? "TRUE" : "FALSE");
    return 0;
}

int waitFor(SC_HANDLE service, const char* name, const char* stateText, const char* secondsText) {
    const DWORD wanted = stateNamed(stateText);
    if (wanted == 0) {
        std::printf("[SC] unknown state %s\n", stateText);
        return 1;
    }
    const double seconds = secondsText != nullptr ? std::atof(secondsText) : 30.0;
    bool active = false;
    for (double waited = 0; waited <= seconds; waited += 0.05) {
        SERVICE_STATUS status{};
        if (!QueryServiceStatus(service, &status)) {
            return failed("QueryServiceStatus");
        }
        if (status.dwCurrentState == wanted) {
            printStatus(name);
            return 0;
        }
        // A service that stops while it is waited for reaches no other state
        // until someone starts it again.
        if (active && status.dwCurrentState == SERVICE_STOPPED) {
            std::printf("[SC] %s stopped before it reached %s\n", name, stateText);
            printStatus(name);
            return 1;
        }
        active = status.dwCurrentState != SERVICE_STOPPED;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::printf("[SC] %s did not reach %s\n", name, stateText);
    printStatus(name);
    return 1;
}

// Does not wait for the service to act on the control, so the status printed may still show a
// state on the way to stopped. The wait command is there for that.
int control(SC_HANDLE service, const char* name, DWORD code) {
    SERVICE_STATUS status{};
    if (!ControlService(service, code, &status)) {
        return failed("ControlService");
    }
    printStatus(name);
    return 0;
}

int run(SC_HANDLE service, const char* command, const char* name, int argc, char** argv) {
    if (std::strcmp(command, "start") == 0) {
        if (!StartServiceA(service, 0, nullptr)) {
            return failed("StartService");
        }
        printStatus(name);
        return 0;
    }
    if (std::strcmp(command, "stop") == 0) {
        return control(service, name, SERVICE_CONTROL_STOP);
    }
    if (std::strcmp(command, "shutdown") == 0) {
        return control(service, name, SERVICE_CONTROL_SHUTDOWN);
    }
    if (std::strcmp(command, "query") == 0) {
        printStatus(name);
        return 0;
    }
    if (std::strcmp(command, "wait") == 0 && argc >= 4) {
        // Without a fifth argument, nullptr makes waitFor use its own default.
        return waitFor(service, name, argv[3], argc >= 5 ? argv[4] : nullptr);
    }
    return printConfig(name);
}

int usage() {
    std::printf("Usage:\n"
                "  kovsc start|stop|shutdown|query|qc <service name>\n"
                "  kovsc wait <service name> <STATE> [seconds]\n");
    return 1;
}

// A command added to run has to be added here too, or main answers it with the usage text.
bool isCommand(const char* command) {
    for (const char* known : {"start", "stop", "shutdown", "query", "qc", "wait"}) {
        if (std::strcmp(command, known) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] and argv[2] are there when they are read.
    if (argc < 3 || !isCommand(argv[1])) {
        return usage();
    }
    SC_HANDLE manager = OpenSCManagerA(nullptr, SERVICES_ACTIVE_DATABASEA, SC_MANAGER_CONNECT);
    if (manager == nullptr) {
        return failed("OpenSCManager");
    }
    SC_HANDLE service = OpenServiceA(manager, argv[2], SERVICE_QUERY_STATUS | SERVICE_START | SERVICE_STOP);
    if (service == nullptr) {
        // Taken before the manager handle is closed, since closing may change the last error.
        const int code = failed("OpenService");
        CloseServiceHandle(manager);
        return code;
    }
    const int result = run(service, argv[1], argv[2], argc, argv);
    CloseServiceHandle(service);
    CloseServiceHandle(manager);
    return result;
}
