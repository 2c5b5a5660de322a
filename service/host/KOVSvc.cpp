// kovsvchost: the service process of the Java adapter.
#include <jni.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "windows.h"
#include "winsvc.h"

#include "KOVSvcController.h"
#include "KOVSvcLogger.h"
#include "KOVSvcPaths.h"
#include "KOVSvcProperties.h"
#include "KOVSvcStatus.h"
#include "KOVSvcTraceFile.h"

namespace {

const int32_t FLAG_WAITING = 0;
const int32_t FLAG_STOP_WAITING = 2;
const int32_t FLAG_STOP_TERMINATE = 4;

const DWORD START_WAIT_HINT = 10000;
const DWORD STOP_WAIT_HINT = 90000;
const int START_CHECKS = 20;

// Service-specific exit codes of a start that failed.
const DWORD CODE_NO_RESPONSE = 2001;
const DWORD CODE_NO_PATH = 2002;
const DWORD CODE_MAIN_EXCEPTION = 2003;
const DWORD CODE_NUL_IN_VALUE = 2004;

std::string propertiesFileName;
KOVSvcProperties* properties = nullptr;
// Set by the service main before the handler and the hooks can run.
std::string serviceName;
// Written by the control handler and the hooks, read by the service main.
std::atomic<int32_t> serviceFlag{FLAG_STOP_WAITING};

KOVSvcLogger* logger() { return getLogger(serviceName); }

void writeEvent(bool isError, DWORD eventId, const std::string& first, const std::string* second = nullptr) {
    const char* strings[] = {first.c_str(), second != nullptr ? second->c_str() : nullptr};
    const WORD count = second != nullptr ? 2 : 1;
    if (isError) {
        logger()->logErrorEvent(eventId, count, strings);
    } else {
        logger()->logInfoEvent(eventId, count, strings);
    }
}

void writeMissingProperty() { writeEvent(true, EVENT_MISSING_PROPERTY, serviceName, &propertiesFileName); }

// A start that cannot go on, or an adapter that failed: the manager sees the
// service stopped with the code (and applies its failure actions), the event
// log says why, and the process ends.
[[noreturn]] void failService(DWORD code, const std::string& text) {
    KOVSvcStatus::instance().reportStopped(code);
    const std::string codeText = std::to_string(code);
    logError(__FILE__, "serviceMain", codeText + text);
    writeEvent(true, EVENT_JAVA_MAIN_FAILED, serviceName, &codeText);
    ExitProcess(static_cast<UINT>(-1));
}

// The install root's folders go after the inherited PATH; without a PATH the
// service cannot give the Java side a search path, and does not start.
void extendPath(const std::string& root) {
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0) {
        failService(CODE_NO_PATH, " The environment variable PATH is not set");
    }
    std::vector<char> current(size);
    const DWORD length = GetEnvironmentVariableA("PATH", current.data(), size);
    std::string path(current.data(), length < size ? length : 0);
    path += PATH_LIST_SEPARATOR + root + "/lib" + PATH_LIST_SEPARATOR + root + "/bin";
    logInfo(__FILE__, "serviceMain", "Initializing service - Extending PATH: " + path);
    SetEnvironmentVariableA("PATH", path.c_str());
}

void waitForJavaMain(KOVSvcController* controller) {
    logInfo(__FILE__, "serviceMain", "Sleeping for 2sec");
    Sleep(2000);
    for (int check = 0; check < START_CHECKS && !controller->isServiceRunning(); ++check) {
        logInfo(__FILE__, "serviceMain", "Sleeping for 1sec");
        Sleep(1000);
    }
    if (!controller->isServiceRunning()) {
        failService(CODE_NO_RESPONSE, " Unable to get response from service");
    }
}

void pollUntilStopped(KOVSvcController* controller) {
    for (;;) {
        switch (serviceFlag.load()) {
            case FLAG_WAITING:
                logInfo(__FILE__, "serviceMain", "FLAG_WAITING");
                if (!controller->isServiceRunning()) {
                    logInfo(__FILE__, "serviceMain", "Service stopped unexpected");
                    if (controller->mainEndedWithException()) {
                        failService(CODE_MAIN_EXCEPTION, " The main method ended with an exception");
                    }
                    return;
                }
                Sleep(1000);
                break;
            case FLAG_STOP_WAITING:
                logInfo(__FILE__, "serviceMain", "FLAG_STOP_WAITING");
                return;
            case FLAG_STOP_TERMINATE:
                logInfo(__FILE__, "serviceMain", "FLAG_STOP_TERMINATE");
                writeEvent(false, EVENT_SERVICE_STOP_REQUESTED, serviceName);
                controller->endService();
                return;
            default:
                logInfo(__FILE__, "serviceMain", "FLAG_DEFAULT");
                Sleep(1000);
        }
    }
}

void changeToProgramFolder(const char* programPath) {
    const std::string path = programPath != nullptr ? programPath : "";
    const std::size_t backslash = path.rfind('\\');
    if (backslash != std::string::npos) {
        SetCurrentDirectoryA(path.substr(0, backslash).c_str());
    }
}

}  // namespace

void WINAPI serviceHandler(DWORD control);
void JNICALL exitHook(jint exitCode);
void JNICALL abortHook();

void WINAPI serviceMain(DWORD argumentCount, LPSTR* arguments) {
    serviceName = argumentCount > 0 && arguments[0] != nullptr ? arguments[0] : "";
    // Without a service name from the properties (a file that is missing or
    // unreadable) the events still go out under the service's own name.
    getLogger(serviceName)->setSourceWhenEmpty(serviceName);
    const std::string mainClass = properties->getProperty("service-main-class");
    if (mainClass.empty()) {
        writeMissingProperty();
    }
    logInfo(__FILE__, "serviceMain", "Starting service " + serviceName + " now.");
    logInfo(__FILE__, "serviceMain", "Service main class is: " + mainClass);
    logInfo(__FILE__, "serviceMain", "Service properties are: " + propertiesFileName);
    writeEvent(false, EVENT_SERVICE_STARTING, serviceName, &propertiesFileName);

    KOVSvcStatus::instance().setHandle(RegisterServiceCtrlHandlerA(serviceName.c_str(), serviceHandler));
    logInfo(__FILE__, "serviceMain", "Initializing service State - Start Pending");
    KOVSvcStatus::instance().report(SERVICE_START_PENDING, START_WAIT_HINT);
    // A value would end at its NUL in every option and path made of it.
    const std::string keyWithNul = properties->keyHoldingNul();
    if (!keyWithNul.empty()) {
        failService(CODE_NUL_IN_VALUE, " The value of " + keyWithNul + " in the properties file holds a NUL byte");
    }

    const std::string root = properties->getProperty("kov-install-root");
    if (root.empty()) {
        writeMissingProperty();
    }
    extendPath(root);

    logInfo(__FILE__, "serviceMain", "Getting service controller");
    KOVSvcController* controller = KOVSvcController::getInstance();
    KOVSvcController::setJavaExitHook(exitHook);
    KOVSvcController::setJavaAbortHook(abortHook);
    logInfo(__FILE__, "serviceMain", "Calling launchJavaMainAsThread now");
    const char* const javaArguments[] = {"-START"};
    controller->launchJavaMainAsThread(mainClass.c_str(), 1, javaArguments, properties);
    waitForJavaMain(controller);

    // A stop that came while the service was starting stays set: the loop
    // then stops the adapter at once instead of reporting it running.
    int32_t startValue = FLAG_STOP_WAITING;
    if (serviceFlag.compare_exchange_strong(startValue, FLAG_WAITING)) {
        writeEvent(false, EVENT_SERVICE_RUNNING, serviceName);
        logInfo(__FILE__, "serviceMain", "Initializing service State - Service Running");
        KOVSvcStatus::instance().report(SERVICE_RUNNING);
    }
    pollUntilStopped(controller);

    writeEvent(false, EVENT_SERVICE_STOPPED, serviceName);
    KOVSvcStatus::instance().report(SERVICE_STOPPED, 0);
    logInfo(__FILE__, "serviceMain", "Exit");
}

void WINAPI serviceHandler(DWORD control) {
    logInfo(__FILE__, "serviceHandler", "Entry");
    if (control == SERVICE_CONTROL_STOP) {
        logInfo(__FILE__, "serviceHandler", "Control Stop");
    }
    if (control == SERVICE_CONTROL_STOP || control == SERVICE_CONTROL_SHUTDOWN) {
        logInfo(__FILE__, "serviceHandler", "Control Shutdown");
        KOVSvcStatus::instance().report(SERVICE_STOP_PENDING, STOP_WAIT_HINT);
        serviceFlag.store(FLAG_STOP_TERMINATE);
    }
    KOVSvcStatus::instance().reportCurrent();
}

void JNICALL exitHook(jint exitCode) {
    logInfo(__FILE__, "exitHook", "Entry");
    serviceFlag.store(FLAG_STOP_WAITING);
    if (exitCode < 0) {
        ExitProcess(static_cast<UINT>(exitCode));
    }
    writeEvent(false, EVENT_SERVICE_STOPPED, serviceName);
    // An adapter that exits with a code other than 0 has failed, and the
    // manager is told so.
    KOVSvcStatus::instance().reportStopped(static_cast<DWORD>(exitCode));
}

void JNICALL abortHook() {
    logInfo(__FILE__, "abortHook", "Entry");
    serviceFlag.store(FLAG_STOP_WAITING);
    ExitProcess(static_cast<UINT>(-1));
}

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '\0') {
        logError(__FILE__, "main", "Missing argument: the path of the service properties file");
        return 1;
    }
    propertiesFileName = argv[1];
    changeToProgramFolder(argv[0]);
    properties = getProperties(propertiesFileName);
    getLogger(properties->getProperty("service-name"), properties->getProperty("service-log-file"));
    // Each start of the service begins a new trace; no other program writes
    // it while the service is not running.
    KOVSvcTraceFile::instance().startAfresh();
    logInfo(__FILE__, "main", "This thread is starting the Service Control Dispatcher");

    std::string tableName = properties->getProperty("service-name");
    SERVICE_TABLE_ENTRYA table[] = {{tableName.data(), serviceMain}, {nullptr, nullptr}};
    if (!StartServiceCtrlDispatcherA(table)) {
        logError(__FILE__, "main", "Error starting the Service Control Dispatcher.");
        logError(__FILE__, "main", "RC: " + std::to_string(GetLastError()));
        return 1;
    }
    return 0;
}
