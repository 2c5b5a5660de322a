#ifndef KOV_SERVICE_HOST_KOVSVCCONTROLLER_H
#define KOV_SERVICE_HOST_KOVSVCCONTROLLER_H

#include <jni.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "windows.h"

class KOVSvcProperties;

typedef void(JNICALL* KOVSvcExitHook)(jint exitCode);
typedef void(JNICALL* KOVSvcAbortHook)(void);
typedef jint(JNICALL* KOVSvcCreateJavaVM)(JavaVM** vm, void** environment, void* arguments);

// The code the service reports when the adapter's main ended by throwing.
const DWORD MAIN_EXCEPTION_CODE = 2003;

// The value of java-home, or of apx-home when it is empty.
std::string javaHomeOf(const KOVSvcProperties* properties);
// Loads the Java runtime's library; sets the create entry.
bool loadJVM(const char* javaHome);
KOVSvcCreateJavaVM getCreateJavaVM();
// The create entry while no library is loaded: JNI_ERR.
jint JNICALL createJavaVMStub(JavaVM** vm, void** environment, void* arguments);
// The Java main thread: 1 after main has returned, 0 after a failure.
DWORD WINAPI invokeMainMethod(LPVOID controller);

// Runs the Java adapter: creates the virtual machine on a thread of its own,
// calls the main class's static main there, tells whether that thread still
// runs, and stops the adapter through System.exit(0).
class KOVSvcController {
public:
    static KOVSvcController* getInstance();

    KOVSvcController();
    ~KOVSvcController();
    KOVSvcController(const KOVSvcController&) = delete;
    KOVSvcController& operator=(const KOVSvcController&) = delete;

    void launchJavaMainAsThread(const char* mainClass, int argumentCount, const char* const* arguments,
                                KOVSvcProperties* properties);
    bool launchJavaMain(const char* mainClass, int argumentCount, const char* const* arguments,
                        KOVSvcProperties* properties);
    bool isServiceRunning();
    // 0 while the Java main thread runs or after main has returned; else the
    // code of its failure: "1001" to "1004" as numbers, or
    // MAIN_EXCEPTION_CODE once main has ended by throwing.
    DWORD javaMainFailure() const;
    // True once the Java main thread has made the virtual machine and called main.
    bool hasCalledMain() const;
    void endService();
    void invokeSystemExit();
    bool createJavaVM(KOVSvcProperties* properties, JNIEnv** environment);
    jobjectArray argsToJavaObjectArray(JNIEnv* environment, int argumentCount, const std::vector<std::string>& arguments);

    static void setJavaExitHook(KOVSvcExitHook hook);
    static void setJavaAbortHook(KOVSvcAbortHook hook);
    static void JNICALL defaultExitHook(jint exitCode);
    static void JNICALL defaultAbortHook();

private:
    friend DWORD WINAPI invokeMainMethod(LPVOID controller);

    void storeLaunch(const char* mainClass, int argumentCount, const char* const* arguments,
                     KOVSvcProperties* properties);
    DWORD runJavaMain();
    bool findMainAndCall(JNIEnv* environment, const std::string& serviceName);
    bool attachToExistingVM(JNIEnv** environment);
    void finishCreation();
    void waitForCreation();

    KOVSvcProperties* properties;
    std::string mainClass;
    jobjectArray javaArgs;
    int argumentCount;
    std::vector<std::string> arguments;
    HANDLE thread;
    std::atomic<JavaVM*> vm;
    std::atomic<DWORD> failure;
    std::atomic<bool> mainCalled;

    // A stop must not race the creation of the virtual machine: it waits
    // until the Java main thread has created it or given up.
    std::mutex creationLock;
    std::condition_variable creationDone;
    bool creationFinished;
};

#endif
