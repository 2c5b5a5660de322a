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

// The service main goes on polling while this value is set.
const int32_t FLAG_WAITING = 0;
// Ends the polling without a call into Java: the hooks set it when the virtual machine is already
// going down. It is also the value before the service runs.
const int32_t FLAG_STOP_WAITING = 2;
// Ends the polling and has the service main shut the virtual machine down; the control handler
// sets it.
const int32_t FLAG_STOP_TERMINATE = 4;

const DWORD START_WAIT_HINT = 10000;
const DWORD STOP_WAIT_HINT = 90000;
// The start-up wait of 2 s, in checks.
const DWORD START_CHECKS = 20;
const DWORD START_CHECK_INTERVAL = 100;

// Service-specific exit codes of a start that failed.
const DWORD CODE_NO_RESPONSE = 2001;
const DWORD CODE_NO_PATH = 2002;
const DWORD CODE_NUL_IN_VALUE = 2004;
const DWORD CODE_NOT_IN_CODE_PAGE = 2005;

std::string propertiesFileName;
KOVSvcProperties* properties = nullptr;
// Set by the service main before the handler and the hooks can run.
std::string serviceName;
// Written by the control handler and the hooks, read by the service main.
std::atomic<int32_t> serviceFlag{FLAG_STOP_WAITING};
// Once the service reports itself stopped the dispatcher returns to main,
// which may end the process before the thread that reported it does: main
// ends it with the code that thread is about to end it with.
std::atomic<int> processExitCode{0};

KOVSvcLogger* logger() { return getLogger(serviceName); }

void writeEvent(bool isError, DWORD eventId, const std::string& first, const std::string* second = nullptr) {
    // The pointers refer to the callers' strings and are good only for the duration of the logging
    // call. The count keeps an absent second string out of the event.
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
[[noreturn]] void stopFailed(DWORD code) {
    processExitCode.store(-1);
    KOVSvcStatus::instance().reportStopped(code);
    ExitProcess(static_cast<UINT>(-1));
}

[[noreturn]] void failService(DWORD code, const std::string& text) {
    const std::string codeText = std::to_string(code);
    logError(__FILE__, "serviceMain", codeText + text);
    writeEvent(true, EVENT_JAVA_MAIN_FAILED, serviceName, &codeText);
    stopFailed(code);
}

// The Java main thread has ended with the code of what happened: a failure
// to run main (which that thread has traced and reported), an exception out
// of main, or none when main returned or the thread never ran.
[[noreturn]] void failJavaMain(KOVSvcController* controller) {
    const DWORD code = controller->javaMainFailure();
    if (code == MAIN_EXCEPTION_CODE) {
        failService(code, " The main method ended with an exception");
    }
    if (code != 0) {
        logError(__FILE__, "serviceMain", std::to_string(code) + " The Java main thread has ended");
        stopFailed(code);
    }
    failService(CODE_NO_RESPONSE, " Unable to get response from service");
}

// The install root's folders go first, so that the libraries of the adapter's
// process are its own and never another product's of the same name on the
// inherited PATH; the Java home's bin folder follows, where a Java runtime
// keeps the libraries its virtual machine library needs. Without a PATH the
// service cannot give the Java side a search path, and does not start.
void extendPath(const std::string& root, const std::string& javaHome) {
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0) {
        failService(CODE_NO_PATH, " The environment variable PATH is not set");
    }
    std::vector<char> current(size);
    const DWORD length = GetEnvironmentVariableA("PATH", current.data(), size);
    std::string path = root + "/lib" + PATH_LIST_SEPARATOR + root + "/bin" + PATH_LIST_SEPARATOR;
    if (!javaHome.empty()) {
        path += javaHome + "/bin" + PATH_LIST_SEPARATOR;
    }
    path.append(current.data(), length < size ? length : 0);
    logInfo(__FILE__, "serviceMain", "Initializing service - Extending PATH: " + path);
    SetEnvironmentVariableA("PATH", path.c_str());
}

// A Java main thread that has ended failed to start: that is reported at
// once, with what happened. Every check advances the check point.
void checkStart(KOVSvcController* controller) {
    if (!controller->isServiceRunning()) {
        failJavaMain(controller);
    }
    const DWORD checkPoint = KOVSvcStatus::instance().reportStartProgress();
    logInfo(__FILE__, "serviceMain", "Start Pending - check point " + std::to_string(checkPoint));
}

// The start-up wait of 2 s, then up to 20 s more while the virtual machine is
// still being made and main not yet called.
void waitForJavaMain(KOVSvcController* controller) {
    logInfo(__FILE__, "serviceMain", "Sleeping for 2sec");
    for (DWORD check = 0; check < START_CHECKS; ++check) {
        Sleep(START_CHECK_INTERVAL);
        checkStart(controller);
    }
    for (DWORD check = 0; check < START_CHECKS && !controller->hasCalledMain(); ++check) {
        logInfo(__FILE__, "serviceMain", "Sleeping for 1sec");
        Sleep(1000);
        checkStart(controller);
    }
}

void pollUntilStopped(KOVSvcController* controller) {
    for (;;) {
        switch (serviceFlag.load()) {
            case FLAG_WAITING:
                logInfo(__FILE__, "serviceMain", "FLAG_WAITING");
                if (!controller->isServiceRunning()) {
                    logInfo(__FILE__, "serviceMain", "Service stopped unexpected");
                    if (controller->javaMainFailure() != 0) {
                        failJavaMain(controller);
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

// The installer writes the program's path with "/" and an operator's root may
// hold "\\": either ends the folder.
void changeToProgramFolder(const char* programPath) {
    const std::string path = programPath != nullptr ? programPath : "";
    const std::size_t separator = path.find_last_of("\\/");
    if (separator != std::string::npos) {
        SetCurrentDirectoryA(path.substr(0, separator).c_str());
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
    // A value in another form would reach the file system, the virtual
    // machine and the event log as other characters than the file holds.
    const std::string keyOutsideCodePage = properties->keyNotInCodePage();
    if (!keyOutsideCodePage.empty()) {
        failService(CODE_NOT_IN_CODE_PAGE, " The value of " + keyOutsideCodePage +
                                               " in the properties file holds a character that the ANSI code page "
                                               "cannot hold");
    }

    const std::string root = properties->getProperty("kov-install-root");
    if (root.empty()) {
        writeMissingProperty();
    }
    extendPath(root, javaHomeOf(properties));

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
        // The pending state is reported before the flag is set. The other way round, the service
        // main could already have reported the service stopped, and this report would turn that
        // back into pending.
        KOVSvcStatus::instance().report(SERVICE_STOP_PENDING, STOP_WAIT_HINT);
        serviceFlag.store(FLAG_STOP_TERMINATE);
    }
    // Other controls change nothing and are answered with the current state.
    KOVSvcStatus::instance().reportCurrent();
}

void JNICALL exitHook(jint exitCode) {
    logInfo(__FILE__, "exitHook", "Entry");
    serviceFlag.store(FLAG_STOP_WAITING);
    if (exitCode < 0) {
        ExitProcess(static_cast<UINT>(exitCode));
    }
    writeEvent(false, EVENT_SERVICE_STOPPED, serviceName);
    processExitCode.store(exitCode);
    // An adapter that exits with a code other than 0 has failed, and the
    // manager is told so.
    KOVSvcStatus::instance().reportStopped(static_cast<DWORD>(exitCode));
}

// The virtual machine calls this when it aborts. The process ends here without a stopped report.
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
        // Writing the error line may change the last error.
        const DWORD error = GetLastError();
        logError(__FILE__, "main", "Error starting the Service Control Dispatcher.");
        logError(__FILE__, "main", "RC: " + std::to_string(error));
        return 1;
    }
    return processExitCode.load();
}
