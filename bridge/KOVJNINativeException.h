#ifndef KOVJNINATIVEEXCEPTION_H
#define KOVJNINATIVEEXCEPTION_H

#include <jni.h>

#include <list>

#include <unicode/unistr.h>

#include "KOVBridgeExport.h"
#include "KOVNativeException.h"

// A native exception that may also hold the Java exception that caused it,
// and that raises itself in Java as a com.norvak.kov.nat.utils.KOVJNINativeException
// carrying all of its fields.
class KOVBRIDGE_API KOVJNINativeException : public KOVNativeException {
public:
    // With an environment the JVM is remembered; with a JVM and a cause, a
    // global reference to the cause is kept.
    KOVJNINativeException(const char* className, const char* methodName, const char* fileName, int lineNumber,
                          JNIEnv* lpEnv, jthrowable cause, const icu::UnicodeString& trace, int rc,
                          const icu::UnicodeString& messagePackage, const icu::UnicodeString& messageClass,
                          const icu::UnicodeString& messageId,
                          const std::list<icu::UnicodeString>& messageFillIns);
    // The native exception's fields, no cause.
    KOVJNINativeException(JNIEnv* lpEnv, const KOVNativeException& e);
    // The copy holds its own reference to the cause, when the copying thread
    // has a JNI environment; otherwise it holds no cause.
    KOVJNINativeException(const KOVJNINativeException& other);
    KOVJNINativeException& operator=(const KOVJNINativeException&) = delete;
    ~KOVJNINativeException() override;

    jthrowable getCause() const;

    const icu::UnicodeString toUnicodeString() const override;

    // Raises this exception in Java on the calling thread; it stays pending.
    // Nothing is raised without a JVM or on a thread the JVM does not know.
    virtual void throwAsJavaException();
    static void throwAsJavaException(JNIEnv* lpEnv, const KOVNativeException& e);

    // A failure of a JNI call of the bridge: the calling thread's pending Java
    // exception, if any, becomes the cause and is cleared. Its message is of
    // the bridge's catalogue.
    KOVBRIDGE_LOCAL static KOVJNINativeException takingPendingCause(
        const char* className, const char* methodName, const char* fileName, int lineNumber, JNIEnv* lpEnv,
        const icu::UnicodeString& trace, int rc, const icu::UnicodeString& messageId,
        const std::list<icu::UnicodeString>& messageFillIns);

    // The last resort when even this exception cannot be made: a plain Java
    // exception of its class whose message names the failing place.
    KOVBRIDGE_LOCAL static void throwEmergency(JNIEnv* lpEnv, const char* fileName, int lineNumber);

private:
    void rememberJavaVM(JNIEnv* lpEnv);

    JavaVM* lpJVM = nullptr;
    jthrowable cause = nullptr;  // a global reference
};

#endif
