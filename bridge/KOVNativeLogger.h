#ifndef KOVNATIVELOGGER_H
#define KOVNATIVELOGGER_H

#include <jni.h>

#include <atomic>
#include <exception>
#include <list>
#include <string>

#include <unicode/unistr.h>

#include "KOVBridgeExport.h"

class KOVNativeException;

// The one logger of all native code in the JVM. It has no output of its own:
// every record goes to the adapter's Java logger object, which decides by its
// level what is written. Until it is bound to that object, and on threads the
// JVM does not know, every call is dropped. Logging never fails its caller.
// Narrow texts (names, messages, what()) are UTF-8.
//
// Every record that is sent ends by clearing any pending Java exception, so
// native code raises its Java exception after its last trace. A record that
// would start while a Java exception is pending is dropped instead, and the
// exception stays.
class KOVBRIDGE_API KOVNativeLogger {
public:
    // Level numbers that the Java logger's isLoggable is asked about.
    enum Level {
        FINEST = 1,
        FINER = 2,
        FINE = 3,
        CONFIG = 4,
        INFO = 5,
        WARNING = 6,
        SEVERE = 7
    };

    static KOVNativeLogger& getNativeLogger();

    // Binds the process-wide logger to a Java logger object; a later call binds
    // it anew. Throws KOVNativeException or KOVJNINativeException (KOVY0001E,
    // return code 4020); the earlier binding then stays in force.
    static void initNativeLogger(JNIEnv* lpEnv, jobject joKOVLogger);

    void entering(const char* className, const char* methodName);
    void exiting(const char* className, const char* methodName);

    void fine(const char* className, const char* methodName, const char* message);
    void fine(const char* className, const char* methodName, const std::string& message);
    void fine(const char* className, const char* methodName, const icu::UnicodeString& message);
    void finer(const char* className, const char* methodName, const char* message);
    void finer(const char* className, const char* methodName, const std::string& message);
    void finer(const char* className, const char* methodName, const icu::UnicodeString& message);
    void finest(const char* className, const char* methodName, const char* message);
    void finest(const char* className, const char* methodName, const std::string& message);
    void finest(const char* className, const char* methodName, const icu::UnicodeString& message);

    // A fine record of the exception's text: toUnicodeString for a native
    // exception, what() for any other.
    void exception(const char* className, const char* methodName, const std::exception& e);
    void exception(const char* className, const char* methodName, const KOVNativeException& e);

    void config(const char* className, const char* methodName, const icu::UnicodeString& messagePackage,
                const icu::UnicodeString& messageClass, const icu::UnicodeString& messageId,
                const std::list<icu::UnicodeString>& fillIns);
    void info(const char* className, const char* methodName, const icu::UnicodeString& messagePackage,
              const icu::UnicodeString& messageClass, const icu::UnicodeString& messageId,
              const std::list<icu::UnicodeString>& fillIns);
    void warning(const char* className, const char* methodName, const icu::UnicodeString& messagePackage,
                 const icu::UnicodeString& messageClass, const icu::UnicodeString& messageId,
                 const std::list<icu::UnicodeString>& fillIns);
    void severe(const char* className, const char* methodName, const icu::UnicodeString& messagePackage,
                const icu::UnicodeString& messageClass, const icu::UnicodeString& messageId,
                const std::list<icu::UnicodeString>& fillIns);

    bool isLoggable(int level) const;

    KOVNativeLogger(const KOVNativeLogger&) = delete;
    KOVNativeLogger& operator=(const KOVNativeLogger&) = delete;

private:
    // The methods of the Java logger, in the order they are looked up.
    enum JavaMethod {
        CONFIG_METHOD,
        ENTERING_METHOD,
        EXITING_METHOD,
        FINE_METHOD,
        FINER_METHOD,
        FINEST_METHOD,
        INFO_METHOD,
        SEVERE_METHOD,
        WARNING_METHOD,
        IS_LOGGABLE_METHOD,
        JAVA_METHOD_COUNT
    };
    struct Binding;
    class Record;

    KOVNativeLogger();
    // The one instance is never destroyed: its bindings and their global
    // references stay until the process ends.
    ~KOVNativeLogger() = delete;

    void bind(JNIEnv* lpEnv, jobject joKOVLogger);
    void sendFlow(JavaMethod method, const char* className, const char* methodName);
    void sendTrace(JavaMethod method, int level, const char* className, const char* methodName,
                   const char* message);
    void sendTrace(JavaMethod method, int level, const char* className, const char* methodName,
                   const icu::UnicodeString& message);
    void sendMessage(JavaMethod method, int level, const char* className, const char* methodName,
                     const icu::UnicodeString& messagePackage, const icu::UnicodeString& messageClass,
                     const icu::UnicodeString& messageId, const std::list<icu::UnicodeString>& fillIns);

    // The Java logger object and its method ids, published whole: null until
    // the first binding succeeds. Every binding stays alive until the process
    // ends, since a thread may still be sending a record through one that a
    // later binding replaced.
    std::atomic<const Binding*> binding;
};

#endif
