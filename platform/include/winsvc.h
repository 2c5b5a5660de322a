#ifndef KOV_PLATFORM_WINSVC_H
#define KOV_PLATFORM_WINSVC_H

#include "windef.h"

// The service control manager of the stand-in (library winsvc). Its database
// lives under the platform state folder; a service is started as a process of
// its own from its stored command line and reports its status back through
// the dispatcher. Controls reach a service process as signals.

#define SERVICES_ACTIVE_DATABASEA "ServicesActive"

// Access rights of the manager.
#define SC_MANAGER_CONNECT 0x0001
#define SC_MANAGER_CREATE_SERVICE 0x0002
#define SC_MANAGER_ENUMERATE_SERVICE 0x0004
#define SC_MANAGER_ALL_ACCESS 0xF003F

// Access rights of a service.
#define DELETE 0x00010000L
#define SERVICE_QUERY_CONFIG 0x0001
#define SERVICE_CHANGE_CONFIG 0x0002
#define SERVICE_QUERY_STATUS 0x0004
#define SERVICE_ENUMERATE_DEPENDENTS 0x0008
#define SERVICE_START 0x0010
#define SERVICE_STOP 0x0020
#define SERVICE_PAUSE_CONTINUE 0x0040
#define SERVICE_INTERROGATE 0x0080
#define SERVICE_USER_DEFINED_CONTROL 0x0100
#define SERVICE_ALL_ACCESS 0xF01FF

// Service types, start types and error controls.
#define SERVICE_WIN32_OWN_PROCESS 0x00000010
#define SERVICE_WIN32_SHARE_PROCESS 0x00000020
#define SERVICE_INTERACTIVE_PROCESS 0x00000100
#define SERVICE_BOOT_START 0x00000000
#define SERVICE_SYSTEM_START 0x00000001
#define SERVICE_AUTO_START 0x00000002
#define SERVICE_DEMAND_START 0x00000003
#define SERVICE_DISABLED 0x00000004
#define SERVICE_ERROR_IGNORE 0x00000000
#define SERVICE_ERROR_NORMAL 0x00000001
#define SERVICE_ERROR_SEVERE 0x00000002
#define SERVICE_ERROR_CRITICAL 0x00000003

// Current states.
#define SERVICE_STOPPED 0x00000001
#define SERVICE_START_PENDING 0x00000002
#define SERVICE_STOP_PENDING 0x00000003
#define SERVICE_RUNNING 0x00000004
#define SERVICE_CONTINUE_PENDING 0x00000005
#define SERVICE_PAUSE_PENDING 0x00000006
#define SERVICE_PAUSED 0x00000007

// Controls and the controls a service accepts.
#define SERVICE_CONTROL_STOP 0x00000001
#define SERVICE_CONTROL_PAUSE 0x00000002
#define SERVICE_CONTROL_CONTINUE 0x00000003
#define SERVICE_CONTROL_INTERROGATE 0x00000004
#define SERVICE_CONTROL_SHUTDOWN 0x00000005
#define SERVICE_ACCEPT_STOP 0x00000001
#define SERVICE_ACCEPT_PAUSE_CONTINUE 0x00000002
#define SERVICE_ACCEPT_SHUTDOWN 0x00000004

// Levels of ChangeServiceConfig2A.
#define SERVICE_CONFIG_DESCRIPTION 1
#define SERVICE_CONFIG_FAILURE_ACTIONS 2
#define SERVICE_CONFIG_FAILURE_ACTIONS_FLAG 4

typedef struct SC_HANDLE__* SC_HANDLE;
typedef struct SERVICE_STATUS_HANDLE__* SERVICE_STATUS_HANDLE;

typedef struct _SERVICE_STATUS {
    DWORD dwServiceType;
    DWORD dwCurrentState;
    DWORD dwControlsAccepted;
    DWORD dwWin32ExitCode;
    DWORD dwServiceSpecificExitCode;
    DWORD dwCheckPoint;
    DWORD dwWaitHint;
} SERVICE_STATUS, *LPSERVICE_STATUS;

typedef struct _SERVICE_DESCRIPTIONA {
    LPSTR lpDescription;
} SERVICE_DESCRIPTIONA, *LPSERVICE_DESCRIPTIONA;

typedef enum _SC_ACTION_TYPE {
    SC_ACTION_NONE = 0,
    SC_ACTION_RESTART = 1,
    SC_ACTION_REBOOT = 2,
    SC_ACTION_RUN_COMMAND = 3
} SC_ACTION_TYPE;

typedef struct _SC_ACTION {
    SC_ACTION_TYPE Type;
    DWORD Delay;
} SC_ACTION, *LPSC_ACTION;

// A wait, or a failure count's reset period, that never ends.
#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif

typedef struct _SERVICE_FAILURE_ACTIONSA {
    // Seconds without a failure after which the failure count starts again:
    // with 0 every failure is the first.
    DWORD dwResetPeriod;
    LPSTR lpRebootMsg;
    LPSTR lpCommand;
    DWORD cActions;
    SC_ACTION* lpsaActions;
} SERVICE_FAILURE_ACTIONSA, *LPSERVICE_FAILURE_ACTIONSA;

// TRUE: the failure actions also follow a stop that the service reports with
// a Win32 exit code other than 0, not only a process that ends unstopped.
typedef struct _SERVICE_FAILURE_ACTIONS_FLAG {
    BOOL fFailureActionsOnNonCrashFailures;
} SERVICE_FAILURE_ACTIONS_FLAG, *LPSERVICE_FAILURE_ACTIONS_FLAG;

typedef void (WINAPI *LPSERVICE_MAIN_FUNCTIONA)(DWORD dwNumServicesArgs, LPSTR* lpServiceArgVectors);
typedef void (WINAPI *LPHANDLER_FUNCTION)(DWORD dwControl);

typedef struct _SERVICE_TABLE_ENTRYA {
    LPSTR lpServiceName;
    LPSERVICE_MAIN_FUNCTIONA lpServiceProc;
} SERVICE_TABLE_ENTRYA, *LPSERVICE_TABLE_ENTRYA;

// ---- The database ----------------------------------------------------------
// Only the local computer (NULL or empty) and the active database (NULL or
// SERVICES_ACTIVE_DATABASEA) exist. When the environment variable
// KOV_SCM_ACCESS is "read-only" the caller stands for a user without
// administrator rights: any right beyond reading is refused with
// ERROR_ACCESS_DENIED.
WINBASEAPI SC_HANDLE WINAPI OpenSCManagerA(LPCSTR lpMachineName, LPCSTR lpDatabaseName, DWORD dwDesiredAccess);

// Names are compared ignoring case, hold at most 256 characters and no
// slash or back slash (ERROR_INVALID_NAME). ERROR_SERVICE_EXISTS,
// ERROR_SERVICE_MARKED_FOR_DELETE, ERROR_ACCESS_DENIED without
// SC_MANAGER_CREATE_SERVICE, ERROR_INVALID_PARAMETER for a type, start type or
// error control that a program service cannot have or an empty command line.
// The password is checked for presence only and never stored.
WINBASEAPI SC_HANDLE WINAPI CreateServiceA(SC_HANDLE hSCManager, LPCSTR lpServiceName, LPCSTR lpDisplayName,
                                           DWORD dwDesiredAccess, DWORD dwServiceType, DWORD dwStartType,
                                           DWORD dwErrorControl, LPCSTR lpBinaryPathName,
                                           LPCSTR lpLoadOrderGroup, LPDWORD lpdwTagId, LPCSTR lpDependencies,
                                           LPCSTR lpServiceStartName, LPCSTR lpPassword);

// ERROR_SERVICE_DOES_NOT_EXIST, ERROR_SERVICE_MARKED_FOR_DELETE, ERROR_INVALID_NAME.
WINBASEAPI SC_HANDLE WINAPI OpenServiceA(SC_HANDLE hSCManager, LPCSTR lpServiceName, DWORD dwDesiredAccess);

WINBASEAPI BOOL WINAPI CloseServiceHandle(SC_HANDLE hSCObject);

// Needs SERVICE_QUERY_STATUS.
WINBASEAPI BOOL WINAPI QueryServiceStatus(SC_HANDLE hService, LPSERVICE_STATUS lpServiceStatus);

// The description and the failure actions (ERROR_INVALID_LEVEL for any
// other). Needs SERVICE_CHANGE_CONFIG, and SERVICE_START for a restart action.
WINBASEAPI BOOL WINAPI ChangeServiceConfig2A(SC_HANDLE hService, DWORD dwInfoLevel, LPVOID lpInfo);

// Needs DELETE. A stopped service is removed at once; one whose process still
// runs is marked for deletion and removed when the process ends.
WINBASEAPI BOOL WINAPI DeleteService(SC_HANDLE hService);

// Runs the service's stored command line as a process of its own, in the
// state folder, with the caller's environment; its standard output and error
// go to "output.log" in the service's folder of the database. The program
// path of an unquoted command line is found as Windows finds it: the first
// blank-separated prefix that names a file. Needs SERVICE_START;
// ERROR_SERVICE_ALREADY_RUNNING unless stopped, ERROR_SERVICE_DISABLED,
// ERROR_FILE_NOT_FOUND for a program that does not exist. A process that ends
// without reporting SERVICE_STOPPED leaves the service stopped with
// ERROR_PROCESS_ABORTED, and its first failure action is carried out.
WINBASEAPI BOOL WINAPI StartServiceA(SC_HANDLE hService, DWORD dwNumServiceArgs, LPCSTR* lpServiceArgVectors);

// Sends SERVICE_CONTROL_STOP or, standing in for the system shutting down,
// SERVICE_CONTROL_SHUTDOWN (both need SERVICE_STOP), and returns the status
// before the control. ERROR_SERVICE_NOT_ACTIVE for a stopped service,
// ERROR_SERVICE_CANNOT_ACCEPT_CTRL when the service does not accept it,
// ERROR_INVALID_SERVICE_CONTROL for any other control.
WINBASEAPI BOOL WINAPI ControlService(SC_HANDLE hService, DWORD dwControl, LPSERVICE_STATUS lpServiceStatus);

// ---- The service process ---------------------------------------------------
// Connects the process to the manager and runs the first entry's service main
// on a thread of its own, with the service's name as its one argument; the
// calling thread then receives the controls and calls the registered handler.
// Returns TRUE once the service has reported SERVICE_STOPPED.
// ERROR_FAILED_SERVICE_CONTROLLER_CONNECT when the process was not started by
// the manager. Must be called before the process starts any thread: it blocks
// the control signals, which every later thread then inherits.
WINBASEAPI BOOL WINAPI StartServiceCtrlDispatcherA(const SERVICE_TABLE_ENTRYA* lpServiceStartTable);

// ERROR_SERVICE_DOES_NOT_EXIST for a name that is not the dispatched service's.
WINBASEAPI SERVICE_STATUS_HANDLE WINAPI RegisterServiceCtrlHandlerA(LPCSTR lpServiceName,
                                                                     LPHANDLER_FUNCTION lpHandlerProc);

// ERROR_INVALID_HANDLE, ERROR_INVALID_DATA for a state that does not exist.
WINBASEAPI BOOL WINAPI SetServiceStatus(SERVICE_STATUS_HANDLE hServiceStatus, LPSERVICE_STATUS lpServiceStatus);

#endif
