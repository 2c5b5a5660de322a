#include "KOVSvcController.h"

#include <chrono>
#include <sstream>

#include "KOVSvcJavaParameters.h"
#include "KOVSvcLogger.h"
#include "KOVSvcPaths.h"
#include "KOVSvcProperties.h"
#include "KOVSvcText.h"

namespace {

typedef jint(JNICALL* GetCreatedJavaVMs)(JavaVM** vms, jsize size, jsize* count);

KOVSvcController* controller = nullptr;
std::atomic<KOVSvcExitHook> exitHook{nullptr};
std::atomic<KOVSvcAbortHook> abortHook{nullptr};
// A local JNI reference, valid only on the thread that looked it up and while that thread is
// attached.
jclass mainClassReference = nullptr;
jmethodID mainMethod = nullptr;
// Holds the stub whenever no library is loaded, so it is never null and can be called without a
// check.
std::atomic<KOVSvcCreateJavaVM> createEntry{createJavaVMStub};
// Stays null until a library has been loaded, so attachToExistingVM tests it before the call.
std::atomic<GetCreatedJavaVMs> createdVMsEntry{nullptr};

const char* const CLASS = "KOVSvcController::";

std::string method(const char* name) { return std::string(CLASS) + name; }

// GetProcAddress hands out a generic function type; the cast through
// void (*)(void) says that the real type is known here.
template <typename Function>
Function entryPoint(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, name)));
}

// JNI_EEXIST is left out because createJavaVM handles it by attaching. For a code that is not
// listed the result is null, and no text is logged.
const char* createFailureText(jint result) {
    switch (result) {
        case JNI_ERR: return "Unable to create Java VM. - JNI_ERR ";
        case JNI_EDETACHED: return "Unable to create Java VM. - JNI_EDETACHED ";
        case JNI_EVERSION: return "Unable to create Java VM. - JNI_EVERSION ";
        case JNI_ENOMEM: return "Unable to create Java VM. - JNI_ENOMEM ";
        case JNI_EINVAL: return "Unable to create Java VM. - JNI_EINVAL ";
        default: return nullptr;
    }
}

// Where and why the last load of the virtual machine library failed; empty
// after a load that worked.
struct LoadFailure {
    std::string path;
    std::string reason;
};
LoadFailure loadFailure;

// The system's text for the code, without its line end, and the code.
std::string systemReason(DWORD code) {
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<LPSTR>(&text), 0, nullptr);
    std::string reason = length > 0 ? std::string(text, length) : std::string("Unknown error");
    if (text != nullptr) {
        LocalFree(text);
    }
    reason.erase(reason.find_last_not_of(" \r\n") + 1);
    return reason + " (" + std::to_string(code) + ")";
}

// The service name and the code, then any details (the library's path and
// the reason it did not load).
void writeErrorEvent(DWORD eventId, const std::string& serviceName, const char* code,
                     const LoadFailure* failure = nullptr) {
    const char* strings[] = {serviceName.c_str(), code, failure != nullptr ? failure->path.c_str() : nullptr,
                             failure != nullptr ? failure->reason.c_str() : nullptr};
    getLogger(serviceName)->logErrorEvent(eventId, failure != nullptr ? 4 : 2, strings);
}

// Returns the code, which the Java main thread leaves for the service main.
DWORD javaMainFailed(const std::string& serviceName, const char* code, const char* text,
                     const LoadFailure* failure = nullptr) {
    logError(__FILE__, "invokeMainMethod", std::string(code) + text);
    writeErrorEvent(EVENT_JAVA_MAIN_FAILED, serviceName, code, failure);
    return static_cast<DWORD>(std::stoul(code));
}

// A Java text in the ANSI code page, as the trace holds it; a character the
// code page lacks shows as its default character.
std::string ansiOf(JNIEnv* environment, jstring text) {
    std::string ansi;
    const jchar* chars = text != nullptr ? environment->GetStringChars(text, nullptr) : nullptr;
    if (chars != nullptr) {
        wideToAnsi(reinterpret_cast<const WCHAR*>(chars), static_cast<std::size_t>(environment->GetStringLength(text)),
                   ansi);
        environment->ReleaseStringChars(text, chars);
    }
    return ansi;
}

jstring callToString(JNIEnv* environment, jobject object) {
    jclass objectClass = environment->FindClass("java/lang/Object");
    jmethodID toString =
        objectClass != nullptr ? environment->GetMethodID(objectClass, "toString", "()Ljava/lang/String;") : nullptr;
    return toString != nullptr ? static_cast<jstring>(environment->CallObjectMethod(object, toString)) : nullptr;
}

// What printStackTrace writes, caught in a StringWriter; empty when the
// virtual machine cannot give it.
std::string stackTraceOf(JNIEnv* environment, jthrowable thrown) {
    jclass writerClass = environment->FindClass("java/io/StringWriter");
    jclass printerClass = environment->FindClass("java/io/PrintWriter");
    jclass throwableClass = environment->FindClass("java/lang/Throwable");
    jmethodID newWriter = writerClass != nullptr ? environment->GetMethodID(writerClass, "<init>", "()V") : nullptr;
    jmethodID newPrinter =
        printerClass != nullptr ? environment->GetMethodID(printerClass, "<init>", "(Ljava/io/Writer;)V") : nullptr;
    jmethodID flush = printerClass != nullptr ? environment->GetMethodID(printerClass, "flush", "()V") : nullptr;
    jmethodID print = throwableClass != nullptr
                          ? environment->GetMethodID(throwableClass, "printStackTrace", "(Ljava/io/PrintWriter;)V")
                          : nullptr;
    if (newWriter == nullptr || newPrinter == nullptr || flush == nullptr || print == nullptr) {
        environment->ExceptionClear();
        return std::string();
    }
    jobject writer = environment->NewObject(writerClass, newWriter);
    jobject printer = writer != nullptr ? environment->NewObject(printerClass, newPrinter, writer) : nullptr;
    if (printer != nullptr) {
        environment->CallVoidMethod(thrown, print, printer);
        environment->CallVoidMethod(printer, flush);
    }
    const std::string stack = environment->ExceptionCheck() || writer == nullptr
                                  ? std::string()
                                  : ansiOf(environment, callToString(environment, writer));
    environment->ExceptionClear();
    return stack;
}

// A service has no standard error stream, where ExceptionDescribe writes:
// the exception's text and its stack also go to the trace.
void traceException(JNIEnv* environment, jthrowable thrown) {
    std::string stack = stackTraceOf(environment, thrown);
    if (stack.empty()) {
        stack = ansiOf(environment, callToString(environment, thrown));
        environment->ExceptionClear();
    }
    std::istringstream lines(stack);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        traceError(__FILE__, "invokeMainMethod", line);
    }
}

}  // namespace

bool loadJVM(const char* javaHome) {
    const std::string path = jvmLibraryPath(javaHome);
    logInfo(__FILE__, "loadJVM", "Loading library " + path);
    HMODULE library = LoadLibraryA(path.c_str());
    const KOVSvcCreateJavaVM create =
        library != nullptr ? entryPoint<KOVSvcCreateJavaVM>(library, "JNI_CreateJavaVM") : nullptr;
    if (create == nullptr) {
        loadFailure = {path, systemReason(GetLastError())};
        createEntry.store(createJavaVMStub);
        logError(__FILE__, "loadJVM", "Unable to load library " + path + ": " + loadFailure.reason);
        return false;
    }
    loadFailure = {};
    createEntry.store(create);
    createdVMsEntry.store(entryPoint<GetCreatedJavaVMs>(library, "JNI_GetCreatedJavaVMs"));
    logInfo(__FILE__, "loadJVM", "Library successfully loaded.");
    return true;
}

std::string javaHomeOf(const KOVSvcProperties* properties) {
    const std::string javaHome = properties->getProperty("java-home");
    return javaHome.empty() ? properties->getProperty("apx-home") : javaHome;
}

KOVSvcCreateJavaVM getCreateJavaVM() { return createEntry.load(); }

// Stands in for the real entry point and leaves its output parameters untouched. Its JNI_ERR sends
// a failed load down the same path as a failed creation.
jint JNICALL createJavaVMStub(JavaVM** vm, void** environment, void* arguments) {
    static_cast<void>(vm);
    static_cast<void>(environment);
    static_cast<void>(arguments);
    return JNI_ERR;
}

// The thread's entry point; the controller comes in as the thread parameter, and the result of
// runJavaMain becomes the thread's exit code.
DWORD WINAPI invokeMainMethod(LPVOID controller) { return static_cast<KOVSvcController*>(controller)->runJavaMain(); }

// Creates the instance without a lock, so the first call has to be over before a second thread can
// make one.
KOVSvcController* KOVSvcController::getInstance() {
    if (controller == nullptr) {
        controller = new KOVSvcController;
    }
    return controller;
}

KOVSvcController::KOVSvcController()
    : properties(nullptr),
      javaArgs(nullptr),
      argumentCount(0),
      thread(nullptr),
      vm(nullptr),
      failure(0),
      mainCalled(false),
      creationFinished(false) {}

KOVSvcController::~KOVSvcController() {
    // The exchange empties the shared pointer in the same step that takes it, so no other thread
    // can pick up the virtual machine while it is being destroyed.
    JavaVM* held = vm.exchange(nullptr);
    if (held != nullptr) {
        // Waits until the current thread is the last Java thread that is not a daemon.
        held->DestroyJavaVM();
    }
    if (thread != nullptr) {
        // Gives up the handle only; a thread that still runs is not ended by it.
        CloseHandle(thread);
    }
}

// Copies the strings, because the caller's arrays may be gone before the new thread reads them.
// Each argument must be a valid string; a null main class becomes an empty name.
void KOVSvcController::storeLaunch(const char* mainClass, int argumentCount, const char* const* arguments,
                                   KOVSvcProperties* properties) {
    this->mainClass = mainClass != nullptr ? mainClass : "";
    this->argumentCount = argumentCount;
    this->arguments.clear();
    for (int i = 0; i < argumentCount; ++i) {
        this->arguments.emplace_back(arguments[i]);
    }
    this->properties = properties;
}

void KOVSvcController::launchJavaMainAsThread(const char* mainClass, int argumentCount, const char* const* arguments,
                                              KOVSvcProperties* properties) {
    logInfo(__FILE__, method("launchJavaMainAsThread"), "Begin");
    // Stored before the thread is created, since the new thread reads these fields without a lock.
    storeLaunch(mainClass, argumentCount, arguments, properties);
    logInfo(__FILE__, method("launchJavaMainAsThread"), "Starting Java Main as single thread now.");
    thread = CreateThread(nullptr, 0, invokeMainMethod, this, 0, nullptr);
    if (thread == nullptr) {
        logError(__FILE__, method("launchJavaMainAsThread"), "Unable to start service as thread");
        // No thread will ever signal now, so the signal is given here and nobody is left waiting
        // for it.
        finishCreation();
    } else {
        logInfo(__FILE__, method("launchJavaMainAsThread"), "Thread has been started");
    }
}

// Runs the same steps on the calling thread and returns only when the Java main method has ended.
// The result is true whatever happened; failures show in the log and the event log. The thread
// handle stays null, so isServiceRunning is false throughout.
bool KOVSvcController::launchJavaMain(const char* mainClass, int argumentCount, const char* const* arguments,
                                      KOVSvcProperties* properties) {
    logInfo(__FILE__, method("launchJavaMain"), "Begin");
    storeLaunch(mainClass, argumentCount, arguments, properties);
    logInfo(__FILE__, method("launchJavaMain"), "Starting Java Main as directly now.");
    runJavaMain();
    return true;
}

bool KOVSvcController::isServiceRunning() {
    logInfo(__FILE__, method("isServiceRunning"), "Entry");
    DWORD exitCode = 0;
    bool running = false;
    if (thread != nullptr && GetExitCodeThread(thread, &exitCode)) {
        // STILL_ACTIVE is what the call yields for a thread that has not ended. runJavaMain
        // returns 0 or 1, so a finished thread cannot be mistaken for a running one.
        running = exitCode == STILL_ACTIVE;
        logInfo(__FILE__, method("isServiceRunning"),
                running ? "Service thread is still running" : "Service thread seems to be stopped");
    }
    logInfo(__FILE__, method("isServiceRunning"), "Exit");
    return running;
}

DWORD KOVSvcController::javaMainFailure() const { return failure.load(); }

bool KOVSvcController::hasCalledMain() const { return mainCalled.load(); }

void KOVSvcController::endService() {
    logInfo(__FILE__, method("endService"), "Ending service.");
    invokeSystemExit();
    logInfo(__FILE__, method("endService"), "Service ended.");
}

// Called on a thread other than the one that runs the Java main method. Each step that fails is
// logged with its own code, 1005 to 1007, and leaves the virtual machine running.
void KOVSvcController::invokeSystemExit() {
    const std::string serviceName = properties != nullptr ? properties->getProperty("service-name") : "";
    // A stop can arrive while the virtual machine is still being created. Without the wait the
    // pointer would be null and the stop would end in error 1005.
    waitForCreation();
    JavaVM* held = vm.load();
    if (held == nullptr) {
        logError(__FILE__, method("invokeSystemExit"), "1005 No Java VM running.");
        writeErrorEvent(EVENT_SYSTEM_EXIT_FAILED, serviceName, "1005");
        return;
    }
    logInfo(__FILE__, method("invokeSystemExit"), "JVM not NULL - attaching current thread now.");
    JNIEnv* environment = nullptr;
    // A JNI environment belongs to one thread, so this thread needs its own. If attaching fails,
    // the environment stays null and the next check catches it.
    held->AttachCurrentThread(reinterpret_cast<void**>(&environment), nullptr);
    logInfo(__FILE__, method("invokeSystemExit"), "Attached...");
    jclass system = environment != nullptr ? environment->FindClass("java/lang/System") : nullptr;
    if (system == nullptr) {
        logError(__FILE__, method("invokeSystemExit"), "1006 Unable to find java/lang/system");
        writeErrorEvent(EVENT_SYSTEM_EXIT_FAILED, serviceName, "1006");
        return;
    }
    jmethodID exitMethod = environment->GetStaticMethodID(system, "exit", "(I)V");
    if (exitMethod == nullptr) {
        logError(__FILE__, method("invokeSystemExit"), "1007 Unable to find exit method");
        writeErrorEvent(EVENT_SYSTEM_EXIT_FAILED, serviceName, "1007");
        return;
    }
    logInfo(__FILE__, method("invokeSystemExit"), "Calling System.exit()");
    // Exits with code 0 and runs the Java shutdown hooks and then the exit hook. The call normally
    // does not return; the line after it is reached only if exit throws.
    environment->CallStaticVoidMethod(system, exitMethod, 0);
    logInfo(__FILE__, method("invokeSystemExit"), "After exit()");
}

bool KOVSvcController::createJavaVM(KOVSvcProperties* properties, JNIEnv** environment) {
    KOVSvcJavaParameters parameters;
    if (!parameters.buildServiceParams(properties)) {
        logError(__FILE__, method("createJavaVM"), "Unable to build service parameters");
        return false;
    }
    const std::string serviceName = properties->getProperty("service-name");
    if (const KOVSvcExitHook hook = exitHook.load()) {
        logInfo(__FILE__, method("createJavaVM"), "Adding exit hook now.");
        parameters.addParameter("exit", reinterpret_cast<void*>(hook));
    }
    if (const KOVSvcAbortHook hook = abortHook.load()) {
        logInfo(__FILE__, method("createJavaVM"), "Adding abort hook now.");
        parameters.addParameter("abort", reinterpret_cast<void*>(hook));
    }
    JavaVMInitArgs arguments = parameters.getJavaVMInitArgs();
    const std::string javaHome = javaHomeOf(properties);
    logInfo(__FILE__, method("createJavaVM"), "Loading JVM from " + javaHome);
    loadJVM(javaHome.c_str());

    JavaVM* created = nullptr;
    const jint result = getCreateJavaVM()(&created, reinterpret_cast<void**>(environment), &arguments);
    if (result == JNI_OK) {
        vm.store(created);
        logInfo(__FILE__, method("createJavaVM"), "Java VM created.\n");
        return true;
    }
    if (result == JNI_EEXIST) {
        logError(__FILE__, method("createJavaVM"), "Unable to create Java VM. - JNI_EEXIST ");
        logError(__FILE__, method("createJavaVM"), "Trying to attach to exisitng thread now.");
        return attachToExistingVM(environment);
    }
    if (const char* text = createFailureText(result)) {
        logError(__FILE__, method("createJavaVM"), text);
    }
    return false;
}

// The virtual machine that already exists is asked of the runtime when this
// controller holds none; without one there is nothing to attach to.
bool KOVSvcController::attachToExistingVM(JNIEnv** environment) {
    JavaVM* existing = vm.load();
    jsize count = 0;
    const GetCreatedJavaVMs created = createdVMsEntry.load();
    // The array has room for one pointer, which is enough for the one virtual machine a process
    // can have. If none exists, the count is 0 and the pointer stays null.
    if (existing == nullptr && created != nullptr && created(&existing, 1, &count) == JNI_OK && count > 0) {
        vm.store(existing);
    }
    if (existing == nullptr) {
        logError(__FILE__, method("createJavaVM"), "No Java VM exists to attach to.");
        return false;
    }
    if (existing->AttachCurrentThread(reinterpret_cast<void**>(environment), nullptr) != JNI_OK) {
        logError(__FILE__, method("createJavaVM"), "Unable to attach to the existing Java VM.");
        return false;
    }
    return true;
}

// Builds the String array for main, or returns null when the environment, the String class or the
// array cannot be had.
jobjectArray KOVSvcController::argsToJavaObjectArray(JNIEnv* environment, int argumentCount,
                                                     const std::vector<std::string>& arguments) {
    logInfo(__FILE__, method("argsToJavaObjectArray"), "Begin");
    if (environment == nullptr) {
        return nullptr;
    }
    jstring empty = environment->NewStringUTF("");
    if (empty == nullptr) {
        logError(__FILE__, method("argsToJavaObjectArray"), "Failed to create argument string.");
        return nullptr;
    }
    jclass stringClass = environment->FindClass("java/lang/String");
    // Every element starts as the empty string, and there is at least one: no arguments give an
    // array with one empty string, while a single -START gives an array holding just that.
    jobjectArray array = stringClass == nullptr
                             ? nullptr
                             : environment->NewObjectArray(argumentCount > 0 ? argumentCount : 1, stringClass, empty);
    // The index stays within the array because storeLaunch adds exactly as many strings as the
    // argument count says.
    for (std::size_t i = 0; array != nullptr && i < arguments.size(); ++i) {
        jstring argument = environment->NewStringUTF(arguments[i].c_str());
        if (argument == nullptr) {
            logError(__FILE__, method("argsToJavaObjectArray"), "Failed to create argument string.");
            // Further JNI calls are not allowed while an exception is pending. The element that
            // failed keeps its empty string, so later arguments stay at their positions.
            environment->ExceptionClear();
            continue;
        }
        logInfo(__FILE__, method("argsToJavaObjectArray"), "Setting Environment");
        environment->SetObjectArrayElement(array, static_cast<jsize>(i), argument);
    }
    logInfo(__FILE__, method("argsToJavaObjectArray"), "End");
    return array;
}

DWORD KOVSvcController::runJavaMain() {
    logInfo(__FILE__, "invokeMainMethod", "Entry");
    const std::string serviceName = properties != nullptr ? properties->getProperty("service-name") : "";
    JNIEnv* environment = nullptr;
    JavaVM* held = vm.load();
    bool ready = held != nullptr ? held->AttachCurrentThread(reinterpret_cast<void**>(&environment), nullptr) == JNI_OK
                                 : createJavaVM(properties, &environment);
    finishCreation();
    DWORD result = 0;
    if (!ready || environment == nullptr) {
        failure.store(javaMainFailed(serviceName, "1001", "Unable to instantiate the JVM",
                                     loadFailure.path.empty() ? nullptr : &loadFailure));
    } else if (findMainAndCall(environment, serviceName)) {
        result = 1;
    }
    logInfo(__FILE__, "invokeMainMethod", "Exit");
    return result;
}

bool KOVSvcController::findMainAndCall(JNIEnv* environment, const std::string& serviceName) {
    logInfo(__FILE__, "invokeMainMethod", "Searching for main class " + mainClass);
    mainClassReference = environment->FindClass(mainClass.c_str());
    logInfo(__FILE__, "invokeMainMethod", "Back from finding main class ");
    if (mainClassReference == nullptr) {
        if (environment->ExceptionCheck()) {
            logError(__FILE__, "invokeMainMethod", "Exception occured!");
        }
        failure.store(javaMainFailed(serviceName, "1002", " Unable to find main class"));
        return false;
    }
    logInfo(__FILE__, "invokeMainMethod", "Searching for main method");
    mainMethod = environment->GetStaticMethodID(mainClassReference, "main", "([Ljava/lang/String;)V");
    if (mainMethod == nullptr) {
        failure.store(javaMainFailed(serviceName, "1003", " Unable to find main method"));
        return false;
    }
    logInfo(__FILE__, "invokeMainMethod", "Main method was found.");
    javaArgs = argsToJavaObjectArray(environment, argumentCount, arguments);
    if (javaArgs == nullptr) {
        failure.store(javaMainFailed(serviceName, "1004", "Argument array is empty"));
        return false;
    }
    logInfo(__FILE__, "invokeMainMethod", "Calling static main method as thread now");
    mainCalled.store(true);
    environment->CallStaticVoidMethod(mainClassReference, mainMethod, javaArgs);
    // An exception out of main is the adapter's failure; it is shown before
    // the thread ends, and the service main reports the service failed.
    if (environment->ExceptionCheck()) {
        jthrowable thrown = environment->ExceptionOccurred();
        logError(__FILE__, "invokeMainMethod", "The main method ended with an exception");
        environment->ExceptionDescribe();
        environment->ExceptionClear();
        traceException(environment, thrown);
        failure.store(MAIN_EXCEPTION_CODE);
    }
    return true;
}

// The flag changes under the lock, so a waiter cannot miss the notification between testing the
// flag and going to sleep.
void KOVSvcController::finishCreation() {
    std::lock_guard<std::mutex> guard(creationLock);
    creationFinished = true;
    creationDone.notify_all();
}

void KOVSvcController::waitForCreation() {
    std::unique_lock<std::mutex> guard(creationLock);
    // Without a thread there is no creation on another thread to wait for, and the caller goes on
    // with whatever pointer is stored.
    if (thread == nullptr) {
        return;
    }
    // The wait gives up the lock while it sleeps. The condition is tested first and after each
    // wake-up, so a creation that is already finished does not block and a spurious wake-up does
    // no harm.
    creationDone.wait(guard, [this] { return creationFinished; });
}

// Takes effect for a virtual machine created afterwards; null leaves the exit option out.
void KOVSvcController::setJavaExitHook(KOVSvcExitHook hook) {
    logInfo(__FILE__, method("setJavaExitHook"), "Entry");
    exitHook.store(hook);
}

// Works like setJavaExitHook, for the abort option.
void KOVSvcController::setJavaAbortHook(KOVSvcAbortHook hook) {
    logInfo(__FILE__, method("setJavaAbortHook"), "Entry");
    abortHook.store(hook);
}

// Only logs and returns, which leaves the exit to the virtual machine.
void JNICALL KOVSvcController::defaultExitHook(jint exitCode) {
    static_cast<void>(exitCode);
    logInfo(__FILE__, method("defaultExitHook"), "Entry");
}

void JNICALL KOVSvcController::defaultAbortHook() { logInfo(__FILE__, method("defaultAbortHook"), "Entry"); }
