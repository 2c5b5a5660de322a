/* What the service manager says about a service, for the life test under
 * Wine, whose sc.exe has no "qc" and shows no process. Each command prints
 * NAME=value lines in UTF-8; a failing Windows call prints ERROR=<code> and
 * ends with exit status 1. Every wait is bounded.
 *   kovsvcprobe config NAME         the stored configuration
 *   kovsvcprobe status NAME         the status, with the process id
 *   kovsvcprobe wait NAME STATE S   waits up to S seconds for STATE (a number)
 *   kovsvcprobe start NAME          starts it and waits until it is no longer
 *                                   starting
 *   kovsvcprobe stop NAME           stops it and waits for STOPPED
 *   kovsvcprobe crash NAME          ends its process as a crash would (access
 *                                   violation) and waits for STOPPED
 *   kovsvcprobe codepages           the ANSI and OEM code pages
 * A wait that ends in STOPPED also waits for the service's process to end
 * and prints its exit code (PROCESS_EXIT), or "unknown" when the process
 * had ended before it could be opened. Written in C against the wide API
 * alone, so that it runs anywhere in the prefix. */
#include <windows.h>

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

static const DWORD WAIT_SECONDS = 90;
static const DWORD POLL_MS = 100;

/* One line of output, in UTF-8 whatever the code pages. */
static void say(const wchar_t* format, ...) {
    wchar_t text[4096];
    va_list arguments;
    va_start(arguments, format);
    vswprintf(text, sizeof text / sizeof text[0], format, arguments);
    va_end(arguments);
    char bytes[3 * 4096 + 2];
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes, sizeof bytes - 1, NULL, NULL);
    if (length > 0) {
        bytes[length - 1] = '\n';
        fwrite(bytes, 1, (size_t)length, stdout);
        fflush(stdout);
    }
}

static int failed(const char* what) {
    const DWORD error = GetLastError();
    say(L"ERROR=%lu", error);
    fprintf(stderr, "%s failed with %lu\n", what, error);
    return 1;
}

static SC_HANDLE openService(const wchar_t* name, DWORD access) {
    SC_HANDLE manager = OpenSCManagerW(NULL, NULL, SC_MANAGER_CONNECT);
    if (manager == NULL) return NULL;
    SC_HANDLE service = OpenServiceW(manager, name, access);
    const DWORD error = GetLastError();
    CloseServiceHandle(manager);
    SetLastError(error);
    return service;
}

static BOOL queryStatus(SC_HANDLE service, SERVICE_STATUS_PROCESS* status) {
    DWORD needed = 0;
    return QueryServiceStatusEx(service, SC_STATUS_PROCESS_INFO, (BYTE*)status, sizeof *status, &needed);
}

static void printStatus(const SERVICE_STATUS_PROCESS* status) {
    say(L"STATE=%lu", status->dwCurrentState);
    say(L"WIN32_EXIT_CODE=%lu", status->dwWin32ExitCode);
    say(L"SERVICE_EXIT_CODE=%lu", status->dwServiceSpecificExitCode);
    say(L"CHECKPOINT=%lu", status->dwCheckPoint);
    say(L"WAIT_HINT=%lu", status->dwWaitHint);
    say(L"PID=%lu", status->dwProcessId);
}

/* Polls until the state is `state` (0: any state but START_PENDING) or the
 * time is up, then prints the status; the check points seen while starting
 * are printed too. */
static void watch(SC_HANDLE service, DWORD state, DWORD seconds) {
    SERVICE_STATUS_PROCESS status;
    if (!queryStatus(service, &status)) {
        failed("QueryServiceStatusEx");
        return;
    }
    say(L"WATCHED_PID=%lu", status.dwProcessId);
    HANDLE process = status.dwProcessId == 0
                         ? NULL
                         : OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, status.dwProcessId);
    wchar_t checkPoints[1024] = L"";
    DWORD lastCheckPoint = (DWORD)-1;
    BOOL reached = FALSE;
    for (DWORD waited = 0; !reached && waited <= seconds * 1000; waited += POLL_MS) {
        if (waited > 0) Sleep(POLL_MS);
        if (!queryStatus(service, &status)) break;
        if (status.dwCurrentState == SERVICE_START_PENDING && status.dwCheckPoint != lastCheckPoint) {
            lastCheckPoint = status.dwCheckPoint;
            const size_t used = wcslen(checkPoints);
            swprintf(checkPoints + used, 1024 - used, L"%ls%lu", used > 0 ? L" " : L"", lastCheckPoint);
        }
        reached = state == 0 ? status.dwCurrentState != SERVICE_START_PENDING : status.dwCurrentState == state;
    }
    say(L"CHECKPOINTS=%ls", checkPoints);
    say(L"REACHED=%ls", reached ? L"yes" : L"no");
    if (reached && status.dwCurrentState == SERVICE_STOPPED) {
        DWORD code = 0;
        if (process != NULL && WaitForSingleObject(process, WAIT_SECONDS * 1000) == WAIT_OBJECT_0 &&
            GetExitCodeProcess(process, &code)) {
            say(L"PROCESS_EXIT=%ld", (long)code);
        } else {
            say(L"PROCESS_EXIT=%ls", process != NULL ? L"running" : L"unknown");
        }
        /* The status as it stands once the process is gone. */
        queryStatus(service, &status);
    }
    printStatus(&status);
    if (process != NULL) CloseHandle(process);
}

static int config(const wchar_t* name) {
    SC_HANDLE service = openService(name, SERVICE_QUERY_CONFIG);
    if (service == NULL) return failed("OpenServiceW");
    DWORD needed = 0;
    QueryServiceConfigW(service, NULL, 0, &needed);
    QUERY_SERVICE_CONFIGW* stored = malloc(needed);
    if (stored == NULL || !QueryServiceConfigW(service, stored, needed, &needed)) return failed("QueryServiceConfigW");
    say(L"TYPE=%lu", stored->dwServiceType);
    say(L"START_TYPE=%lu", stored->dwStartType);
    say(L"ERROR_CONTROL=%lu", stored->dwErrorControl);
    say(L"COMMAND_LINE=%ls", stored->lpBinaryPathName);
    say(L"ACCOUNT=%ls", stored->lpServiceStartName != NULL ? stored->lpServiceStartName : L"");
    say(L"DISPLAY_NAME=%ls", stored->lpDisplayName);
    free(stored);

    BYTE buffer[8192];
    if (QueryServiceConfig2W(service, SERVICE_CONFIG_DESCRIPTION, buffer, sizeof buffer, &needed)) {
        const SERVICE_DESCRIPTIONW* description = (const SERVICE_DESCRIPTIONW*)buffer;
        say(L"DESCRIPTION=%ls", description->lpDescription != NULL ? description->lpDescription : L"");
    }
    if (QueryServiceConfig2W(service, SERVICE_CONFIG_FAILURE_ACTIONS, buffer, sizeof buffer, &needed)) {
        const SERVICE_FAILURE_ACTIONSW* actions = (const SERVICE_FAILURE_ACTIONSW*)buffer;
        wchar_t listed[512] = L"";
        for (DWORD i = 0; i < actions->cActions && i < 16; ++i) {
            const size_t used = wcslen(listed);
            swprintf(listed + used, 512 - used, L"%ls%d/%lu", used > 0 ? L" " : L"", (int)actions->lpsaActions[i].Type,
                     actions->lpsaActions[i].Delay);
        }
        say(L"FAILURE_RESET_PERIOD=%lu", actions->dwResetPeriod);
        say(L"FAILURE_ACTIONS=%ls", listed);
    } else {
        say(L"FAILURE_ACTIONS_ERROR=%lu", GetLastError());
    }
    CloseServiceHandle(service);
    return 0;
}

static int status(const wchar_t* name) {
    SC_HANDLE service = openService(name, SERVICE_QUERY_STATUS);
    if (service == NULL) return failed("OpenServiceW");
    SERVICE_STATUS_PROCESS current;
    if (!queryStatus(service, &current)) return failed("QueryServiceStatusEx");
    printStatus(&current);
    CloseServiceHandle(service);
    return 0;
}

static int waitFor(const wchar_t* name, DWORD state, DWORD seconds) {
    SC_HANDLE service = openService(name, SERVICE_QUERY_STATUS);
    if (service == NULL) return failed("OpenServiceW");
    watch(service, state, seconds);
    CloseServiceHandle(service);
    return 0;
}

static int start(const wchar_t* name) {
    SC_HANDLE service = openService(name, SERVICE_START | SERVICE_QUERY_STATUS);
    if (service == NULL) return failed("OpenServiceW");
    if (!StartServiceW(service, 0, NULL)) return failed("StartServiceW");
    watch(service, 0, WAIT_SECONDS);
    CloseServiceHandle(service);
    return 0;
}

static int stop(const wchar_t* name) {
    SC_HANDLE service = openService(name, SERVICE_STOP | SERVICE_QUERY_STATUS);
    if (service == NULL) return failed("OpenServiceW");
    SERVICE_STATUS sent;
    if (!ControlService(service, SERVICE_CONTROL_STOP, &sent)) return failed("ControlService");
    watch(service, SERVICE_STOPPED, WAIT_SECONDS);
    CloseServiceHandle(service);
    return 0;
}

static int crash(const wchar_t* name) {
    SC_HANDLE service = openService(name, SERVICE_QUERY_STATUS);
    if (service == NULL) return failed("OpenServiceW");
    SERVICE_STATUS_PROCESS current;
    if (!queryStatus(service, &current)) return failed("QueryServiceStatusEx");
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, current.dwProcessId);
    if (process == NULL) return failed("OpenProcess");
    if (!TerminateProcess(process, (UINT)EXCEPTION_ACCESS_VIOLATION)) return failed("TerminateProcess");
    WaitForSingleObject(process, WAIT_SECONDS * 1000);
    CloseHandle(process);
    watch(service, SERVICE_STOPPED, 20);
    CloseServiceHandle(service);
    return 0;
}

int wmain(int argc, wchar_t** argv) {
    if (argc == 2 && wcscmp(argv[1], L"codepages") == 0) {
        say(L"ACP=%u", GetACP());
        say(L"OEMCP=%u", GetOEMCP());
        return 0;
    }
    if (argc == 3 && wcscmp(argv[1], L"config") == 0) return config(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"status") == 0) return status(argv[2]);
    if (argc == 5 && wcscmp(argv[1], L"wait") == 0) {
        return waitFor(argv[2], wcstoul(argv[3], NULL, 10), wcstoul(argv[4], NULL, 10));
    }
    if (argc == 3 && wcscmp(argv[1], L"start") == 0) return start(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"stop") == 0) return stop(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"crash") == 0) return crash(argv[2]);
    fprintf(stderr, "usage: kovsvcprobe config|status|start|stop|crash NAME | wait NAME STATE SECONDS | codepages\n");
    return 2;
}
