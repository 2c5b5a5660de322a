/*
 * Carries a native failure into Java: the exception's fields become a Java exception object that
 * is left pending on the calling thread. The JVM pointer is kept instead of an environment, since
 * a JNIEnv belongs to one thread, and each copy, destruction or raise looks up the environment of
 * the thread it runs on. Once a JNI call has failed, the pending Java exception must be taken and
 * cleared before other JNI calls are made. When the full Java object cannot be built, a bare one
 * with only a message is thrown instead.
 */
#include "KOVJNINativeException.h"

#include <cstdio>

#include "KOVBridgeMessages.h"
#include "KOVJNIEnvironment.h"
#include "KOVJNILocalRef.h"
#include "KOVJNITexts.h"

using icu::UnicodeString;

namespace {

const char* const JAVA_CLASS = "com/norvak/kov/nat/utils/KOVJNINativeException";

// Calls the setters of a Java exception object; each reports whether the
// field was set, false when the setter is missing, its argument could not be
// made or it threw.
class JavaFieldSetter {
public:
    // Borrows all three handles; the caller must keep both references alive while the setter is in
    // use.
    JavaFieldSetter(JNIEnv* env, jclass javaClass, jobject object) : env(env), javaClass(javaClass), object(object)
    {
    }

    // On failure the Java error (a missing method or whatever the setter threw) is left pending,
    // so no further setter may be called until it is cleared.
    bool setInt(const char* setter, int value)
    {
        jmethodID id = env->GetMethodID(javaClass, setter, "(I)V");
        if (id == nullptr) {
            return false;
        }
        env->CallVoidMethod(object, id, static_cast<jint>(value));
        return !env->ExceptionCheck();
    }

    bool setText(const char* setter, const UnicodeString& value)
    {
        jmethodID id = env->GetMethodID(javaClass, setter, "(Ljava/lang/String;)V");
        if (id == nullptr) {
            return false;
        }
        // The wrapper deletes the Java string on return, also when the setter throws; the Java
        // object holds its own reference by then.
        KOVJNILocalRef<jstring> text(env, KOVJNITexts::newString(env, value));
        if (text.get() == nullptr) {
            return false;
        }
        env->CallVoidMethod(object, id, text.get());
        return !env->ExceptionCheck();
    }

    bool setTexts(const char* setter, const std::list<UnicodeString>& values)
    {
        jmethodID id = env->GetMethodID(javaClass, setter, "([Ljava/lang/String;)V");
        if (id == nullptr) {
            return false;
        }
        // Stays null for an empty list, which counts as success, so the Java setter is then called
        // with a null array.
        jobjectArray made = nullptr;
        if (!KOVJNITexts::newStringArray(env, values, made)) {
            return false;
        }
        KOVJNILocalRef<jobjectArray> texts(env, made);
        env->CallVoidMethod(object, id, texts.get());
        return !env->ExceptionCheck();
    }

private:
    JNIEnv* env;
    jclass javaClass;
    jobject object;
};

}  // namespace

KOVJNINativeException::KOVJNINativeException(const char* className, const char* methodName, const char* fileName,
                                             int lineNumber, JNIEnv* lpEnv, jthrowable cause,
                                             const UnicodeString& trace, int rc, const UnicodeString& messagePackage,
                                             const UnicodeString& messageClass, const UnicodeString& messageId,
                                             const std::list<UnicodeString>& messageFillIns)
    : KOVNativeException(className, methodName, fileName, lineNumber, trace, rc, messagePackage, messageClass,
                         messageId, messageFillIns)
{
    // Comes first because the cause is only kept when a JVM is known: releasing the global
    // reference later needs that JVM. A null lpEnv leaves lpJVM null, so the next line never
    // dereferences it. The cause passed in is usually a local reference, which would not outlive
    // the native call.
    rememberJavaVM(lpEnv);
    if (lpJVM != nullptr && cause != nullptr) {
        this->cause = static_cast<jthrowable>(lpEnv->NewGlobalRef(cause));
    }
}

KOVJNINativeException::KOVJNINativeException(JNIEnv* lpEnv, const KOVNativeException& e) : KOVNativeException(e)
{
    rememberJavaVM(lpEnv);
}

KOVJNINativeException::KOVJNINativeException(const KOVJNINativeException& other)
    : KOVNativeException(other), lpJVM(other.lpJVM)
{
    // A second global reference is made because each object deletes its own in the destructor;
    // sharing one would delete it twice. Copies do occur, for example when a const exception
    // object is thrown.
    JNIEnv* env = currentThreadEnv(lpJVM);
    if (env != nullptr && other.cause != nullptr) {
        cause = static_cast<jthrowable>(env->NewGlobalRef(other.cause));
    }
}

KOVJNINativeException::~KOVJNINativeException()
{
    // The object may be destroyed on another thread than the one that built it, so the environment
    // is looked up here.
    JNIEnv* env = currentThreadEnv(lpJVM);
    if (env != nullptr && cause != nullptr) {
        env->DeleteGlobalRef(cause);
    }
    cause = nullptr;
    lpJVM = nullptr;
}

// Leaves lpJVM null when there is no environment or the lookup fails; the other methods read that
// as "no JVM" and skip their JNI work.
void KOVJNINativeException::rememberJavaVM(JNIEnv* lpEnv)
{
    if (lpEnv != nullptr && lpEnv->GetJavaVM(&lpJVM) != 0) {
        lpEnv->ExceptionClear();
        lpJVM = nullptr;
    }
}

jthrowable KOVJNINativeException::getCause() const
{
    return cause;
}

const UnicodeString KOVJNINativeException::toUnicodeString() const
{
    return KOVNativeException::toUnicodeString() + (cause != nullptr ? u"/ cause set" : u"/ no cause set");
}

// Builds the Java object in steps: class, constructor, message, instance, fields, throw. A failure
// up to the instance ends in throwEmergency, except for a missing class, which the emergency path
// would need as well. A failure in the fields still throws the instance.
void KOVJNINativeException::throwAsJavaException()
{
    JNIEnv* env = currentThreadEnv(lpJVM);
    if (env == nullptr) {
        return;
    }
    // This failure replaces whatever a JNI call may have left pending.
    env->ExceptionClear();
    KOVJNILocalRef<jclass> javaClass(env, env->FindClass(JAVA_CLASS));
    if (javaClass.get() == nullptr) {
        return;  // the Java error of the lookup is what the caller sees
    }
    jmethodID constructor = env->GetMethodID(javaClass.get(), "<init>", "(Ljava/lang/String;Ljava/lang/Throwable;)V");
    if (constructor == nullptr) {
        throwEmergency(env, __FILE__, __LINE__);
        return;
    }
    KOVJNILocalRef<jstring> message(env, KOVJNITexts::newString(env, trace));
    if (message.get() == nullptr) {
        throwEmergency(env, __FILE__, __LINE__);
        return;
    }
    // The cause may be null, which gives a Java exception without a cause.
    KOVJNILocalRef<jobject> thrown(env, env->NewObject(javaClass.get(), constructor, message.get(), cause));
    if (thrown.get() == nullptr) {
        throwEmergency(env, __FILE__, __LINE__);
        return;
    }
    JavaFieldSetter setter(env, javaClass.get(), thrown.get());
    // The && chain stops at the first failure, because its Java error is still pending and forbids
    // the next call. The message id comes last, so it is set only when its package, class and
    // fill-ins were set before it.
    const bool allSet = setter.setInt("setRC", rc) && setter.setText("setClassName", className) &&
                        setter.setText("setMethodName", methodName) && setter.setText("setFileName", fileName) &&
                        setter.setInt("setLineNumber", lineNumber) &&
                        setter.setText("setKOVMessagePackage", messagePackage) &&
                        setter.setText("setKOVMessageClass", messageClass) &&
                        setter.setTexts("setKOVMessageFillIns", messageFillIns) &&
                        setter.setText("setKOVMessageId", messageId);
    if (!allSet) {
        // The fields set so far stay; the rest are left unset.
        env->ExceptionClear();
    }
    // The JVM holds the pending exception itself, so the local references may be deleted on
    // return.
    env->Throw(static_cast<jthrowable>(thrown.get()));
}

void KOVJNINativeException::throwAsJavaException(JNIEnv* lpEnv, const KOVNativeException& e)
{
    if (lpEnv != nullptr) {
        // This failure replaces anything left pending, which would forbid
        // the JNI calls that raise it.
        lpEnv->ExceptionClear();
    }
    // The temporary copies only the native fields, raises them and is destroyed at the end of the
    // statement.
    KOVJNINativeException(lpEnv, e).throwAsJavaException();
}

void KOVJNINativeException::throwEmergency(JNIEnv* lpEnv, const char* fileName, int lineNumber)
{
    lpEnv->ExceptionClear();
    KOVJNILocalRef<jclass> javaClass(lpEnv, lpEnv->FindClass(JAVA_CLASS));
    if (javaClass.get() == nullptr) {
        return;  // the Java error of the lookup is what the caller sees
    }
    // Made without the heap: this may be the answer to an exhausted one.
    char message[512];
    std::snprintf(message, sizeof message, "Emergency: %s%d", fileName, lineNumber);
    lpEnv->ThrowNew(javaClass.get(), message);
}

KOVJNINativeException KOVJNINativeException::takingPendingCause(const char* className, const char* methodName,
                                                                const char* fileName, int lineNumber,
                                                                JNIEnv* lpEnv, const UnicodeString& trace, int rc,
                                                                const UnicodeString& messageId,
                                                                const std::list<UnicodeString>& messageFillIns)
{
    // The order matters: the exception is fetched before it is cleared, and cleared before the
    // constructor makes its JNI calls. The constructor turns the local reference into a global
    // one, so the local one can go on return.
    KOVJNILocalRef<jthrowable> pending(lpEnv, lpEnv->ExceptionOccurred());
    lpEnv->ExceptionClear();
    return KOVJNINativeException(className, methodName, fileName, lineNumber, lpEnv, pending.get(), trace, rc,
                                 KOVBridgeMessages::PACKAGE, KOVBridgeMessages::CATALOGUE, messageId,
                                 messageFillIns);
}
