#include "KOVNativeLogger.h"

#include <iterator>
#include <memory>

#include "KOVBridgeMessages.h"
#include "KOVJNIEnvironment.h"
#include "KOVJNILocalRef.h"
#include "KOVJNINativeException.h"
#include "KOVJNITexts.h"
#include "KOVNativeException.h"

using icu::UnicodeString;

namespace {

const char* const TRACE_CLASS = "KOVNativeLoggerN";

// Class name, method name and message text.
constexpr const char* TRACE_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
// Class name and method name only, for entering and exiting.
constexpr const char* FLOW_SIGNATURE = "(Ljava/lang/String;Ljava/lang/String;)V";
// Class name, method name, message package, message class, message id and the fill-in array;
// sendMessage must add them in this order.
constexpr const char* MESSAGE_SIGNATURE =
    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
    "[Ljava/lang/String;)V";

struct JavaMethodName {
    const char* name;
    const char* signature;
};

// In the order of KOVNativeLogger::JavaMethod.
const JavaMethodName JAVA_METHODS[] = {
    {"config", MESSAGE_SIGNATURE},  {"entering", FLOW_SIGNATURE}, {"exiting", FLOW_SIGNATURE},
    {"fine", TRACE_SIGNATURE},      {"finer", TRACE_SIGNATURE},   {"finest", TRACE_SIGNATURE},
    {"info", MESSAGE_SIGNATURE},    {"severe", MESSAGE_SIGNATURE}, {"warning", MESSAGE_SIGNATURE},
    {"isLoggable", "(I)Z"},
};

// For binding steps that are reported without a Java cause. The trace is both the exception's text
// and the fill-in of its message.
KOVNativeException bindingFailure(int lineNumber, const UnicodeString& trace)
{
    return KOVNativeException(TRACE_CLASS, "initNativeLogger", __FILE__, lineNumber, trace,
                              KOVBridgeMessages::RC_FAILED_SETUP, KOVBridgeMessages::PACKAGE,
                              KOVBridgeMessages::CATALOGUE, u"KOVY0001E", {trace});
}

// For binding steps whose failed JNI call may have left a Java exception; it is cleared and
// becomes the cause.
KOVJNINativeException javaBindingFailure(JNIEnv* env, const char* methodName, int lineNumber,
                                         const UnicodeString& trace)
{
    return KOVJNINativeException::takingPendingCause(TRACE_CLASS, methodName, __FILE__, lineNumber, env, trace,
                                                     KOVBridgeMessages::RC_FAILED_SETUP, u"KOVY0001E", {trace});
}

// For the isLoggable entry this gives: NULL == GetMethodID("isLoggable", "(I)Z").
UnicodeString failedLookupTrace(const JavaMethodName& method)
{
    return UnicodeString(u"NULL == GetMethodID(\"") + UnicodeString(method.name, "") + u"\", \"" +
           UnicodeString(method.signature, "") + u"\")";
}

// A new global reference that is deleted again unless it is kept.
class PendingGlobalRef {
public:
    PendingGlobalRef(JNIEnv* env, jobject object) : env(env), reference(env->NewGlobalRef(object)) {}
    ~PendingGlobalRef()
    {
        // Reached with a reference only when bind throws before keep() is called.
        if (reference != nullptr) {
            env->DeleteGlobalRef(reference);
        }
    }
    PendingGlobalRef(const PendingGlobalRef&) = delete;
    PendingGlobalRef& operator=(const PendingGlobalRef&) = delete;

    jobject get() const { return reference; }
    // Hands the reference to the caller, who now has to delete it; the destructor then finds null
    // and does nothing.
    jobject keep()
    {
        jobject kept = reference;
        reference = nullptr;
        return kept;
    }

private:
    JNIEnv* env;
    jobject reference;
};

}  // namespace

// Never changed once published.
struct KOVNativeLogger::Binding {
    // Used to find the environment of whichever thread is logging.
    JavaVM* lpJVM = nullptr;
    // Besides being the call target, it keeps the logger's class loaded, and the method ids are
    // valid only as long as that class is.
    jobject joLogger = nullptr;  // a global reference
    // Indexed by JavaMethod; bind fills every entry before the binding is published, so none is
    // null in use.
    jmethodID methods[JAVA_METHOD_COUNT] = {};
    // The binding this one replaced, kept reachable.
    const Binding* replaced = nullptr;

    // The Java logger's answer; a Java exception that it throws is cleared.
    bool loggable(JNIEnv* env, int level) const
    {
        // The caller must pass the environment of its own thread with no exception pending, as the
        // clearing below would otherwise discard an error that is not the logger's.
        const jboolean answer =
            env->CallBooleanMethod(joLogger, methods[IS_LOGGABLE_METHOD], static_cast<jint>(level));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            return false;
        }
        return answer == JNI_TRUE;
    }
};

// One record on its way to the Java logger from the calling thread. It opens
// only when the logger is bound, the thread is attached, no Java exception is
// pending and the Java logger takes the level; its arguments are made after
// that, so a record below the logger's level costs one Java call and nothing
// else. Once open, it leaves no Java exception behind.
class KOVNativeLogger::Record {
public:
    Record(const Binding* binding, int level, const char* className, const char* methodName)
        : binding(binding)
    {
        // Cheap checks come first, so an unbound logger or a level out of range costs no JNI call.
        if (binding == nullptr || level < FINEST || level > SEVERE || className == nullptr ||
            methodName == nullptr) {
            return;
        }
        JNIEnv* threadEnv = currentThreadEnv(binding->lpJVM);
        // A pending exception belongs to the caller: Java must not be called on top of it, and it
        // must not be cleared here.
        if (threadEnv == nullptr || threadEnv->ExceptionCheck() || !binding->loggable(threadEnv, level)) {
            return;
        }
        // Set only after all checks have passed. The destructor takes a null env as "never opened"
        // and leaves the caller's pending exception alone.
        env = threadEnv;
        addNarrow(className);
        addNarrow(methodName);
    }

    ~Record()
    {
        if (env == nullptr) {
            return;
        }
        // Clears what a failed argument or the Java logger itself has raised, so that the traced
        // code can go on with its own JNI calls.
        env->ExceptionClear();
        // Natives may log in a long loop without returning to Java, so the local references are
        // deleted with each record.
        for (int i = 0; i < count; ++i) {
            if (arguments[i].l != nullptr) {
                env->DeleteLocalRef(arguments[i].l);
            }
        }
    }

    Record(const Record&) = delete;
    Record& operator=(const Record&) = delete;

    // A narrow text is UTF-8; a null one is passed as a null Java string.
    void addNarrow(const char* text)
    {
        if (isOpen()) {
            // The second argument tells add() whether a null is intended: a null text gives true
            // and is sent as null, while a failed conversion gives false and loses the record.
            add(text == nullptr ? nullptr : KOVJNITexts::newStringFromUTF8(env, text), text == nullptr);
        }
    }

    void addText(const UnicodeString& text)
    {
        if (isOpen()) {
            add(KOVJNITexts::newString(env, text), false);
        }
    }

    void addTexts(const std::list<UnicodeString>& texts)
    {
        jobjectArray array = nullptr;
        if (isOpen()) {
            // An empty list gives a null array with made true, so the record is still sent, with
            // null fill-ins.
            const bool made = KOVJNITexts::newStringArray(env, texts, array);
            add(array, made);
        }
    }

    // Sends the record when every argument was made; else it is lost.
    void send(JavaMethod method)
    {
        if (isOpen()) {
            // The array form of the call takes as many arguments as the method's signature has;
            // the unused entries are not read.
            env->CallVoidMethodA(binding->joLogger, binding->methods[method], arguments);
        }
    }

private:
    // Open, and no argument has failed so far.
    bool isOpen() const { return env != nullptr && complete; }

    // A null argument that is not meant as one means that it could not be made.
    void add(jobject argument, bool nullIsMeant)
    {
        // Once complete is false, the remaining add and send calls do nothing, so no JNI call is
        // made while the failed one's exception is pending.
        if ((argument == nullptr && !nullIsMeant) || count == static_cast<int>(std::size(arguments))) {
            complete = false;
            return;
        }
        arguments[count++].l = argument;
    }

    // The binding loaded when the record began. It is used to the end, even if another thread
    // binds a new logger meanwhile.
    const Binding* binding;
    JNIEnv* env = nullptr;
    bool complete = true;
    // Six is the longest case, a message record: class name, method name, package, message class,
    // id and fill-ins. Flow records use two entries and trace records three.
    jvalue arguments[6] = {};
    int count = 0;
};

// Never destroyed: nothing of it runs at process exit, where on Windows a
// JNI call would run under the loader lock after the other threads have
// gone, and a thread still sending a record finds its binding in place.
KOVNativeLogger& KOVNativeLogger::getNativeLogger()
{
    static KOVNativeLogger& logger = *new KOVNativeLogger;
    return logger;
}

KOVNativeLogger::KOVNativeLogger() : binding(nullptr) {}

void KOVNativeLogger::initNativeLogger(JNIEnv* lpEnv, jobject joKOVLogger)
{
    getNativeLogger().bind(lpEnv, joKOVLogger);
}

// The new binding is built aside and published whole: a failure part way
// leaves the earlier one in force, and a thread sending a record never sees
// the method ids of one Java logger class with an object of another. The
// global reference of a replaced binding is kept for the same reason.
void KOVNativeLogger::bind(JNIEnv* lpEnv, jobject joKOVLogger)
{
    if (lpEnv == nullptr) {
        throw bindingFailure(__LINE__, u"NULL == lpEnv");
    }
    if (joKOVLogger == nullptr) {
        throw bindingFailure(__LINE__, u"NULL == joKOVLogger");
    }
    // Owned here until it is published, so each throw below frees it; the global reference is
    // covered by its own wrapper.
    auto next = std::make_unique<Binding>();
    if (lpEnv->GetJavaVM(&next->lpJVM) != 0) {
        throw javaBindingFailure(lpEnv, "initNativeLogger", __LINE__, u"0 != GetJavaVM()");
    }
    PendingGlobalRef logger(lpEnv, joKOVLogger);
    if (logger.get() == nullptr) {
        throw bindingFailure(__LINE__, u"NULL == NewGlobalRef(joKOVLogger)");
    }
    KOVJNILocalRef<jclass> loggerClass(lpEnv, lpEnv->GetObjectClass(joKOVLogger));
    if (loggerClass.get() == nullptr) {
        throw bindingFailure(__LINE__, u"NULL == GetObjectClass(joKOVLogger)");
    }
    for (int method = 0; method < JAVA_METHOD_COUNT; ++method) {
        const JavaMethodName& name = JAVA_METHODS[method];
        next->methods[method] = lpEnv->GetMethodID(loggerClass.get(), name.name, name.signature);
        // A failed lookup leaves a Java error such as NoSuchMethodError pending, which becomes the
        // cause of the thrown exception. One missing method is enough to reject the logger.
        if (next->methods[method] == nullptr) {
            throw javaBindingFailure(lpEnv, "getMethodID", __LINE__, failedLookupTrace(name));
        }
    }
    // Nothing after this line throws, so the reference can pass from its wrapper to the binding.
    next->joLogger = logger.keep();
    const Binding* current = binding.load();
    // When another thread has published in between, or the weak exchange fails spuriously, current
    // is reloaded and the link is set again. The chain of replaced bindings therefore loses none.
    do {
        next->replaced = current;
    } while (!binding.compare_exchange_weak(current, next.get()));
    // The published binding now owns the block; freeing it here would leave other threads with a
    // dangling pointer.
    next.release();
}

bool KOVNativeLogger::isLoggable(int level) const
{
    const Binding* bound = binding.load();
    if (bound == nullptr || level < FINEST || level > SEVERE) {
        return false;
    }
    // False on a thread the JVM does not know or with a Java exception pending, the same
    // conditions under which a Record does not open. A true answer thus means that a record sent
    // now would reach the Java logger, provided its arguments can be made.
    JNIEnv* env = currentThreadEnv(bound->lpJVM);
    if (env == nullptr || env->ExceptionCheck()) {
        return false;
    }
    return bound->loggable(env, level);
}

// Entering and exiting records are gated by FINER, as their Java signature carries no level.
void KOVNativeLogger::sendFlow(JavaMethod method, const char* className, const char* methodName)
{
    Record record(binding.load(), FINER, className, methodName);
    record.send(method);
}

// The level decides whether the record opens, and the method decides which Java method gets it;
// callers must pass a matching pair. The text is converted only if the record has opened.
void KOVNativeLogger::sendTrace(JavaMethod method, int level, const char* className, const char* methodName,
                                const char* message)
{
    Record record(binding.load(), level, className, methodName);
    record.addNarrow(message);
    record.send(method);
}

// Unlike the narrow variant, it has no way to pass a null message: a bogus text loses the record.
void KOVNativeLogger::sendTrace(JavaMethod method, int level, const char* className, const char* methodName,
                                const UnicodeString& message)
{
    Record record(binding.load(), level, className, methodName);
    record.addText(message);
    record.send(method);
}

// The calls follow MESSAGE_SIGNATURE. If one text cannot be made, the whole message is dropped,
// not sent with a gap.
void KOVNativeLogger::sendMessage(JavaMethod method, int level, const char* className, const char* methodName,
                                  const UnicodeString& messagePackage, const UnicodeString& messageClass,
                                  const UnicodeString& messageId, const std::list<UnicodeString>& fillIns)
{
    Record record(binding.load(), level, className, methodName);
    record.addText(messagePackage);
    record.addText(messageClass);
    record.addText(messageId);
    record.addTexts(fillIns);
    record.send(method);
}

void KOVNativeLogger::entering(const char* className, const char* methodName)
{
    sendFlow(ENTERING_METHOD, className, methodName);
}

void KOVNativeLogger::exiting(const char* className, const char* methodName)
{
    sendFlow(EXITING_METHOD, className, methodName);
}

void KOVNativeLogger::fine(const char* className, const char* methodName, const char* message)
{
    sendTrace(FINE_METHOD, FINE, className, methodName, message);
}

void KOVNativeLogger::fine(const char* className, const char* methodName, const std::string& message)
{
    sendTrace(FINE_METHOD, FINE, className, methodName, message.c_str());
}

void KOVNativeLogger::fine(const char* className, const char* methodName, const UnicodeString& message)
{
    sendTrace(FINE_METHOD, FINE, className, methodName, message);
}

void KOVNativeLogger::finer(const char* className, const char* methodName, const char* message)
{
    sendTrace(FINER_METHOD, FINER, className, methodName, message);
}

void KOVNativeLogger::finer(const char* className, const char* methodName, const std::string& message)
{
    sendTrace(FINER_METHOD, FINER, className, methodName, message.c_str());
}

void KOVNativeLogger::finer(const char* className, const char* methodName, const UnicodeString& message)
{
    sendTrace(FINER_METHOD, FINER, className, methodName, message);
}

void KOVNativeLogger::finest(const char* className, const char* methodName, const char* message)
{
    sendTrace(FINEST_METHOD, FINEST, className, methodName, message);
}

void KOVNativeLogger::finest(const char* className, const char* methodName, const std::string& message)
{
    sendTrace(FINEST_METHOD, FINEST, className, methodName, message.c_str());
}

void KOVNativeLogger::finest(const char* className, const char* methodName, const UnicodeString& message)
{
    sendTrace(FINEST_METHOD, FINEST, className, methodName, message);
}

// A native exception caught as std::exception is passed to the overload below, which logs its full
// text; the static type of *native selects it, so this does not recurse. Any other exception is
// logged by what(), read as UTF-8.
void KOVNativeLogger::exception(const char* className, const char* methodName, const std::exception& e)
{
    if (const auto* native = dynamic_cast<const KOVNativeException*>(&e)) {
        exception(className, methodName, *native);
        return;
    }
    sendTrace(FINE_METHOD, FINE, className, methodName, e.what());
}

void KOVNativeLogger::exception(const char* className, const char* methodName, const KOVNativeException& e)
{
    // Even the text of an exception must not fail the caller.
    try {
        // toUnicodeString is virtual, so a KOVJNINativeException also tells here whether it holds
        // a cause.
        sendTrace(FINE_METHOD, FINE, className, methodName, e.toUnicodeString());
    } catch (...) {
    }
}

// Like the three methods below, it pairs a Java method with the level of the same name and leaves
// the lookup of the message text to the Java side.
void KOVNativeLogger::config(const char* className, const char* methodName, const UnicodeString& messagePackage,
                             const UnicodeString& messageClass, const UnicodeString& messageId,
                             const std::list<UnicodeString>& fillIns)
{
    sendMessage(CONFIG_METHOD, CONFIG, className, methodName, messagePackage, messageClass, messageId, fillIns);
}

void KOVNativeLogger::info(const char* className, const char* methodName, const UnicodeString& messagePackage,
                           const UnicodeString& messageClass, const UnicodeString& messageId,
                           const std::list<UnicodeString>& fillIns)
{
    sendMessage(INFO_METHOD, INFO, className, methodName, messagePackage, messageClass, messageId, fillIns);
}

void KOVNativeLogger::warning(const char* className, const char* methodName, const UnicodeString& messagePackage,
                              const UnicodeString& messageClass, const UnicodeString& messageId,
                              const std::list<UnicodeString>& fillIns)
{
    sendMessage(WARNING_METHOD, WARNING, className, methodName, messagePackage, messageClass, messageId, fillIns);
}

void KOVNativeLogger::severe(const char* className, const char* methodName, const UnicodeString& messagePackage,
                             const UnicodeString& messageClass, const UnicodeString& messageId,
                             const std::list<UnicodeString>& fillIns)
{
    sendMessage(SEVERE_METHOD, SEVERE, className, methodName, messagePackage, messageClass, messageId, fillIns);
}
