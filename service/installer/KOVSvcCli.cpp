// kovsvcctl: installs and removes the Java adapter's service.
#include <cstdio>
#include <optional>
#include <string>

#include "windows.h"
#include "winsvc.h"

#include "KOVSvcLogger.h"
#include "KOVSvcPlatform.h"
#include "KOVSvcProperties.h"
#include "KOVSvcTraceFile.h"

namespace {

// These values become the exit code of the process. RC_DONE also covers a call with too few
// arguments to name an option, which just prints the usage.
const int RC_DONE = 0;
const int RC_ALREADY_INSTALLED = 1;
const int RC_NOT_INSTALLED = 2;
const int RC_NOT_STOPPED = 3;
const int RC_FAILED = 4;

const DWORD RESTART_DELAY_MS = 20000;

// Closes a handle of the service manager when it goes out of scope.
class ScopedServiceHandle {
public:
    // Takes over the handle. Null is allowed, so the result of a failed open can be passed in
    // directly and tested with get().
    explicit ScopedServiceHandle(SC_HANDLE handle) : handle(handle) {}
    ~ScopedServiceHandle() {
        if (handle != nullptr) {
            CloseServiceHandle(handle);
        }
    }
    // A copy would close the same handle a second time.
    ScopedServiceHandle(const ScopedServiceHandle&) = delete;
    ScopedServiceHandle& operator=(const ScopedServiceHandle&) = delete;
    SC_HANDLE get() const { return handle; }

private:
    SC_HANDLE handle;
};

// Installing and uninstalling both open the manager with the right to create services, so a caller
// without that right can do neither. Connecting is granted along with it.
SC_HANDLE openServiceManager() {
    return OpenSCManagerA(nullptr, SERVICES_ACTIVE_DATABASEA, SC_MANAGER_CREATE_SERVICE);
}

// The event's two insertion strings are the service name and the properties file. fileName is a
// local copy because the array holds plain pointers that must stay valid until the event is
// logged.
void writeMissingProperty(const std::string& name, KOVSvcProperties* properties) {
    const std::string fileName = properties->getFileName();
    const char* strings[] = {name.c_str(), fileName.c_str()};
    getLogger(name)->logErrorEvent(EVENT_MISSING_PROPERTY, 2, strings);
}

// The trace of a service that is about to change begins with this run. Not
// earlier: a run that is refused must not empty the trace that a running
// service host is writing.
void startTraceAfresh() { KOVSvcTraceFile::instance().startAfresh(); }

// A double quote in a path would end the quoted path early in the command
// line and let the rest of the value become arguments.
bool holdsQuote(const std::string& value) { return value.find('"') != std::string::npos; }

// The quotes keep paths with spaces whole. Root "C:/K V", exe "a.exe", cfg "C:/cfg" and file
// "s.properties" give "C:/K V/bin/a.exe" "C:/cfg/s.properties", each in its own quotes. The parts
// must be free of quotes, which createService checks beforehand.
std::string commandLine(const std::string& root, const std::string& exe, const std::string& cfg,
                        const std::string& propertiesFile) {
    return "\"" + root + "/bin/" + exe + "\" \"" + cfg + "/" + propertiesFile + "\"";
}

void setFailureActions(SC_HANDLE service) {
    SC_ACTION actions[] = {{SC_ACTION_RESTART, RESTART_DELAY_MS}, {SC_ACTION_NONE, 0}};
    SERVICE_FAILURE_ACTIONSA failureActions{0, nullptr, nullptr, 2, actions};
    ChangeServiceConfig2A(service, SERVICE_CONFIG_FAILURE_ACTIONS, &failureActions);
    // The host reports an adapter that failed as stopped with an exit code;
    // without this flag only a process that ends unstopped would be restarted.
    SERVICE_FAILURE_ACTIONS_FLAG onFailedStop{TRUE};
    ChangeServiceConfig2A(service, SERVICE_CONFIG_FAILURE_ACTIONS_FLAG, &onFailedStop);
}

// Creates the service and sets its description and failure actions; the
// exit code of the install.
int createService(SC_HANDLE manager, const std::string& name, const KOVSvcAccount& account,
                  KOVSvcProperties* properties) {
    const std::string startType = properties->getProperty("service-startup-type");
    const std::string exe = properties->getProperty("service-exe");
    const std::string root = properties->getProperty("kov-install-root");
    const std::string cfg = properties->getProperty("kov-cfg-root");
    const std::string description = properties->getProperty("service-description");
    const std::string propertiesFile = properties->getProperty("service-properties-file");
    if (startType.empty() || exe.empty() || cfg.empty() || description.empty() || propertiesFile.empty()) {
        writeMissingProperty(name, properties);
        return RC_FAILED;
    }
    if (holdsQuote(root) || holdsQuote(exe) || holdsQuote(cfg) || holdsQuote(propertiesFile)) {
        logError(__FILE__, "installService", "A path of the service holds a double quote; it is not installed.");
        return RC_FAILED;
    }
    const bool manual = equalsIgnoreCase(startType.c_str(), "MANUAL");
    logInfo(__FILE__, "installService",
            manual ? "Service start type is MANUAL" : "Service start type is AUTOMATIC");
    const std::string command = commandLine(root, exe, cfg, propertiesFile);
    startTraceAfresh();
    const KOVSvcOpened created =
        account.createService(manager, name, manual ? SERVICE_DEMAND_START : SERVICE_AUTO_START, command);
    ScopedServiceHandle service(created.handle);
    if (service.get() == nullptr) {
        logError(__FILE__, "installService", "Unable to Create Service. RC: " + std::to_string(created.error));
        return RC_FAILED;
    }
    setServiceDescription(service.get(), description);
    if (properties->getProperty("service-failure-action") == "RESTART_ONCE") {
        setFailureActions(service.get());
    }
    logInfo(__FILE__, "installService", "Service has been installed");
    return RC_DONE;
}

// Removes a stopped service and its event source; the exit code of the removal.
int deleteService(SC_HANDLE manager, const std::string& name, KOVSvcProperties* properties) {
    const KOVSvcOpened opened = openService(manager, name, SERVICE_ALL_ACCESS);
    ScopedServiceHandle service(opened.handle);
    if (service.get() == nullptr) {
        const DWORD error = opened.error;
        if (error == ERROR_SERVICE_DOES_NOT_EXIST) {
            logError(__FILE__, "uninstallService", "Service " + name + " does not exist.");
            return RC_DONE;
        }
        if (error == ERROR_SERVICE_MARKED_FOR_DELETE) {
            logError(__FILE__, "uninstallService", "Service " + name + " has been marked for deletion.");
            return RC_DONE;
        }
        logError(__FILE__, "uninstallService",
                 "Service " + name + " failed to open. RC: " + std::to_string(error));
        return RC_FAILED;
    }
    SERVICE_STATUS status{};
    if (!QueryServiceStatus(service.get(), &status)) {
        const DWORD error = GetLastError();
        logError(__FILE__, "uninstallService", "Unable to query the service status. RC: " + std::to_string(error));
        return RC_FAILED;
    }
    if (status.dwCurrentState != SERVICE_STOPPED) {
        logError(__FILE__, "uninstallService", "Service is not stopped.");
        return RC_NOT_STOPPED;
    }
    startTraceAfresh();
    if (!DeleteService(service.get())) {
        logError(__FILE__, "uninstallService", "Service " + name + " failed to delete.");
        return RC_FAILED;
    }
    logInfo(__FILE__, "uninstallService", "Uninstalling message DLL");
    uninstallMessageDll(name, properties->getProperty("event-msgdll-name"), properties->getProperty("service-log-file"));
    logInfo(__FILE__, "uninstallService", "Service " + name + " has been uninstalled.");
    return RC_DONE;
}

void traceExit(const char* function, int rc) { logInfo(__FILE__, function, "Exit - rc: " + std::to_string(rc)); }

}  // namespace

void printUsage() {
    std::printf("NORVAK Kestrin Orvanta Service Installer\n");
    std::printf("Version: %s\n", KOV_PRODUCT_VERSION);
    std::printf("\n");
    std::printf("Usage:\n");
    std::printf("kovsvcctl <properties file> [option]\n");
    std::printf("\n");
    std::printf("   -INSTALL <UserName> <Password>\n");
    std::printf("   -UNINSTALL\n");
}

bool isServiceInstalled(const std::string& name) {
    logInfo(__FILE__, "isServiceInstalled", "Checking for installed service");
    // Reading rights suffice to look: a caller who may not change services
    // still learns that the service is there.
    ScopedServiceHandle manager(OpenSCManagerA(nullptr, SERVICES_ACTIVE_DATABASEA, SC_MANAGER_CONNECT));
    if (manager.get() == nullptr) {
        logError(__FILE__, "isServiceInstalled", "Unable to open Service Manager");
        return false;
    }
    const KOVSvcOpened opened = openService(manager.get(), name, SERVICE_QUERY_CONFIG);
    ScopedServiceHandle service(opened.handle);
    if (service.get() != nullptr) {
        return true;
    }
    if (opened.error != ERROR_SERVICE_DOES_NOT_EXIST) {
        logError(__FILE__, "isServiceInstalled", "Unable to check for service");
    }
    return false;
}

// The password goes to the service manager only: it is never traced.
int installService(const std::string& name, const KOVSvcAccount& account, KOVSvcProperties* properties) {
    getLogger(name, properties->getProperty("service-log-file"));
    logInfo(__FILE__, "installService", "Entry - Called to install: " + name);
    if (properties->getProperty("kov-install-root").empty()) {
        logError(__FILE__, "installService", "The install root (kov-install-root) is empty; nothing is installed.");
        traceExit("installService", RC_FAILED);
        return RC_FAILED;
    }
    if (isServiceInstalled(name)) {
        logError(__FILE__, "installService", "Service " + name + " is already installed");
        traceExit("installService", RC_ALREADY_INSTALLED);
        return RC_ALREADY_INSTALLED;
    }
    logInfo(__FILE__, "installService", "Installing service: " + name + " with user: " + account.userName() + " now.");
    int rc = RC_DONE;
    {
        ScopedServiceHandle manager(openServiceManager());
        if (manager.get() == nullptr) {
            const DWORD error = GetLastError();
            logError(__FILE__, "installService", "Unable to open ServiceManager. RC: " + std::to_string(error));
            rc = RC_FAILED;
        } else {
            rc = createService(manager.get(), name, account, properties);
        }
    }
    // The event source is registered whatever became of the service.
    logInfo(__FILE__, "installService", "Installing message DLL");
    installMessageDll(name, properties->getProperty("event-msgdll-name"), properties->getProperty("service-log-file"));
    traceExit("installService", rc);
    return rc;
}

int uninstallService(const std::string& name, KOVSvcProperties* properties) {
    getLogger(name, properties->getProperty("service-log-file"));
    logInfo(__FILE__, "uninstallService", "Entry - Called to uninstall: " + name);
    if (!isServiceInstalled(name)) {
        logError(__FILE__, "uninstallService", "Service " + name + " is not installed");
        traceExit("uninstallService", RC_NOT_INSTALLED);
        return RC_NOT_INSTALLED;
    }
    // Starting from failure covers the branch where the manager cannot be opened; deleteService
    // replaces the value otherwise.
    int rc = RC_FAILED;
    ScopedServiceHandle manager(openServiceManager());
    if (manager.get() == nullptr) {
        logError(__FILE__, "uninstallService", "Unable to open SCManager");
    } else {
        rc = deleteService(manager.get(), name, properties);
    }
    traceExit("uninstallService", rc);
    return rc;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        printUsage();
        return RC_DONE;
    }
    const char* option = argv[2];
    const bool install = equalsIgnoreCase(option, "-INSTALL");
    // The password leaves the command line before anything else is done.
    std::optional<KOVSvcAccount> account;
    if (install && argc >= 5) {
        account.emplace(argv, 3);
    }
    const bool uninstall = equalsIgnoreCase(option, "-UNINSTALL");
    std::string propertiesPath;
    if (!ansiArgument(argv, 1, propertiesPath) && (install || uninstall)) {
        logError(__FILE__, "main",
                 "The path of the properties file cannot be written in the system's ANSI code page; nothing is done.");
        return RC_FAILED;
    }
    KOVSvcProperties properties(propertiesPath);
    // A value would end at its NUL in every name, path and command line made
    // of it: the service would be another one, or could not start.
    const std::string keyWithNul = properties.keyHoldingNul();
    if ((install || uninstall) && !keyWithNul.empty()) {
        logError(__FILE__, "main",
                 "The value of " + keyWithNul + " in the properties file holds a NUL byte; nothing is done.");
        return RC_FAILED;
    }
    const std::string startType = properties.getProperty("service-startup-type");
    const std::string name = properties.getProperty("service-name");
    const std::string root = properties.getProperty("kov-install-root");
    int rc = RC_DONE;
    if (!name.empty() && (root.empty() || startType.empty())) {
        writeMissingProperty(name, &properties);
        rc = RC_FAILED;
    }
    if ((install || uninstall) && name.empty()) {
        logError(__FILE__, "main", "The service name (service-name) is empty; nothing is done.");
        return RC_FAILED;
    }
    if (install) {
        if (!account) {
            printUsage();
            return RC_FAILED;
        }
        if (!account->readPasswordWhenAsked()) {
            logError(__FILE__, "main",
                     "The password was to be the first line of standard input, but it holds no line, or one with a NUL "
                     "byte or with bytes that are no text in its code page.");
            return RC_FAILED;
        }
        return installService(name, *account, &properties);
    }
    if (uninstall) {
        return uninstallService(name, &properties);
    }
    printUsage();
    return rc;
}
