// A service for the manager's tests: reports running, and on a stop reports
// stop pending and stopped, and ends. KOV_TEST_STOP_EXIT_CODES
// ("<Win32 exit code>:<service-specific exit code>") gives the exit codes of
// the stopped report, 0 and 0 without it. A status report that fails writes
// "SetServiceStatus <state> failed <error>" to standard output.
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "windows.h"
#include "winsvc.h"

namespace {

SERVICE_STATUS_HANDLE statusHandle = nullptr;
std::mutex stopLock;
std::condition_variable stopRequested;
bool stopping = false;

void report(DWORD state, DWORD win32ExitCode = 0, DWORD serviceExitCode = 0) {
    SERVICE_STATUS status{SERVICE_WIN32_OWN_PROCESS,
                          state,
                          state == SERVICE_RUNNING ? static_cast<DWORD>(SERVICE_ACCEPT_STOP) : 0u,
                          win32ExitCode,
                          serviceExitCode,
                          0,
                          0};
    if (!SetServiceStatus(statusHandle, &status)) {
        std::printf("SetServiceStatus %u failed %u\n", state, GetLastError());
        std::fflush(stdout);
    }
}

void WINAPI handler(DWORD control) {
    if (control == SERVICE_CONTROL_STOP) {
        std::lock_guard<std::mutex> guard(stopLock);
        stopping = true;
        stopRequested.notify_all();
    }
}

void WINAPI serviceMain(DWORD, LPSTR* argv) {
    statusHandle = RegisterServiceCtrlHandlerA(argv[0], handler);
    report(SERVICE_RUNNING);
    {
        std::unique_lock<std::mutex> guard(stopLock);
        stopRequested.wait(guard, [] { return stopping; });
    }
    report(SERVICE_STOP_PENDING);
    unsigned win32ExitCode = 0;
    unsigned serviceExitCode = 0;
    if (const char* codes = std::getenv("KOV_TEST_STOP_EXIT_CODES")) {
        std::sscanf(codes, "%u:%u", &win32ExitCode, &serviceExitCode);
    }
    report(SERVICE_STOPPED, win32ExitCode, serviceExitCode);
}

}  // namespace

int main() {
    SERVICE_TABLE_ENTRYA table[] = {{const_cast<char*>("KovTest"), serviceMain}, {nullptr, nullptr}};
    return StartServiceCtrlDispatcherA(table) ? 0 : 1;
}
