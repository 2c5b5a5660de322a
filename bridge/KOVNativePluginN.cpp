// The natives of com.norvak.kov.nat.plugin.KOVNativePlugin, the only way in
// from Java. Each one turns every failure into a Java exception that stays
// pending when it returns; no C++ exception ever leaves into the JVM.
#include <jni.h>

#include <exception>

#include <unicode/uloc.h>

#include "KOVBridgeMessages.h"
#include "KOVJNILocalRef.h"
#include "KOVJNINativeException.h"
#include "KOVJNIStringUtils.h"
#include "KOVJavaDocument.h"
#include "KOVNativeLogger.h"
#include "KOVNativePlugin.h"
#include "KOVNativePluginFactory.h"
#include "KOVPropertyList.h"

using icu::UnicodeString;

namespace {

const char* const TRACE_CLASS = "KOVNativePluginN";

KOVNativeLogger& logger()
{
    return KOVNativeLogger::getNativeLogger();
}

KOVNativePlugin& pluginObject()
{
    return *KOVNativePluginFactory::getNativePluginFactory().getPluginImplementation();
}

// What a native traces of a failure: nothing while the logger is being bound
// (it may not be yet), the failure alone in getEventN, which traces no flow,
// and the failure and the exit everywhere else.
enum class Tracing { NONE, FAILURE, FAILURE_AND_EXIT };

void traceFailure(const char* nativeName, Tracing tracing, const KOVNativeException& e)
{
    if (tracing == Tracing::NONE) {
        return;
    }
    logger().exception(TRACE_CLASS, nativeName, e);
    if (tracing == Tracing::FAILURE_AND_EXIT) {
        logger().exiting(TRACE_CLASS, nativeName);
    }
}

int returnCodeOf(const KOVNativeException& e)
{
    return e.getRC() != 0 ? e.getRC() : KOVBridgeMessages::RC_FAILED_SETUP;
}

// A failure that is no native exception, such as an allocation failure in
// a library.
KOVNativeException unexpectedFailure(const char* nativeName, const UnicodeString& what)
{
    return KOVNativeException(TRACE_CLASS, nativeName, __FILE__, __LINE__, what, KOVBridgeMessages::RC_FAILED_SETUP,
                              KOVBridgeMessages::PACKAGE, KOVBridgeMessages::CATALOGUE, u"KOVY0001E", {what});
}

int raise(JNIEnv* env, const char* nativeName, Tracing tracing, const KOVNativeException& e)
{
    traceFailure(nativeName, tracing, e);
    KOVJNINativeException::throwAsJavaException(env, e);
    return returnCodeOf(e);
}

// Runs a native's body. Returns 0 when it ran through; otherwise the failure
// is traced and raised in Java, and its return code (4020 when it carries
// none) is returned.
template <typename Body>
int runNative(JNIEnv* env, const char* nativeName, Tracing tracing, Body&& body) noexcept
{
    try {
        try {
            body();
            return 0;
        } catch (KOVJNINativeException& e) {
            traceFailure(nativeName, tracing, e);
            e.throwAsJavaException();
            return returnCodeOf(e);
        } catch (const KOVNativeException& e) {
            return raise(env, nativeName, tracing, e);
        } catch (const std::exception& e) {
            return raise(env, nativeName, tracing,
                         unexpectedFailure(nativeName, UnicodeString::fromUTF8(e.what())));
        } catch (...) {
            return raise(env, nativeName, tracing, unexpectedFailure(nativeName, u"unknown exception"));
        }
    } catch (...) {
        // Not even the failure could be raised, as when no memory is left.
        KOVJNINativeException::throwEmergency(env, __FILE__, __LINE__);
        return KOVBridgeMessages::RC_FAILED_SETUP;
    }
}

KOVNativeException bootstrapFailure(int lineNumber, const UnicodeString& trace)
{
    return KOVNativeException(TRACE_CLASS, "initNativeLoggerN", __FILE__, lineNumber, trace,
                              KOVBridgeMessages::RC_FAILED_SETUP, KOVBridgeMessages::PACKAGE,
                              KOVBridgeMessages::CATALOGUE, u"KOVY0001E", {trace});
}

// Binds the native logger to the Java logger in the caller's "ivLogger".
void bindLogger(JNIEnv* env, jobject joKOVNativePlugin)
{
    KOVJNILocalRef<jclass> pluginClass(env, env->GetObjectClass(joKOVNativePlugin));
    if (pluginClass.get() == nullptr) {
        throw bootstrapFailure(__LINE__, u"NULL == GetObjectClass(joKOVNativePlugin)");
    }
    jfieldID fidIvLogger =
        env->GetFieldID(pluginClass.get(), "ivLogger", "Lcom/norvak/kov/nat/utils/KOVNativeLogger;");
    if (fidIvLogger == nullptr) {
        const UnicodeString trace(u"NULL == GetFieldID(\"ivLogger\")");
        throw KOVJNINativeException::takingPendingCause(TRACE_CLASS, "initNativeLoggerN", __FILE__, __LINE__, env,
                                                        trace, KOVBridgeMessages::RC_FAILED_SETUP, u"KOVY0001E",
                                                        {trace});
    }
    KOVJNILocalRef<jobject> javaLogger(env, env->GetObjectField(joKOVNativePlugin, fidIvLogger));
    if (javaLogger.get() == nullptr) {
        throw bootstrapFailure(__LINE__, u"NULL == GetObjectField(fidIvLogger)");
    }
    KOVNativeLogger::initNativeLogger(env, javaLogger.get());
}

// A text that the caller may leave out: null reads as "".
UnicodeString optionalText(JNIEnv* env, jstring text)
{
    return text == nullptr ? UnicodeString() : KOVJNIStringUtils::createUnicodeStringFromJString(env, text);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM*, void*)
{
    // Settles ICU's default locale before any thread converts a text.
    uloc_getDefault();
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {}

JNIEXPORT jint JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_initNativePluginN(JNIEnv* env,
                                                                                         jobject joKOVNativePlugin,
                                                                                         jstring libraryName,
                                                                                         jstring properties)
{
    const int bound =
        runNative(env, "initNativeLoggerN", Tracing::NONE, [&] { bindLogger(env, joKOVNativePlugin); });
    if (bound != 0) {
        return bound;
    }
    const char* const method = "initNativePluginN";
    return runNative(env, method, Tracing::FAILURE_AND_EXIT, [&] {
        logger().entering(TRACE_CLASS, method);
        const UnicodeString name = KOVJNIStringUtils::createUnicodeStringFromJString(env, libraryName);
        const UnicodeString document = KOVJNIStringUtils::createUnicodeStringFromJString(env, properties);
        KOVPropertyList pluginProperties = KOVJavaDocument::decode(document).getKOVPropertyList();
        KOVNativePluginFactory::initNativePluginFactory(name);
        KOVNativePluginFactory::getNativePluginFactory().initPluginImplementation(&pluginProperties);
        logger().exiting(TRACE_CLASS, method);
    });
}

JNIEXPORT jint JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_terminateNativePluginN(JNIEnv* env, jobject)
{
    // Nothing is unloaded: the plug-in's object may still be in use.
    const char* const method = "terminateNativePluginN";
    return runNative(env, method, Tracing::FAILURE_AND_EXIT, [&] {
        logger().entering(TRACE_CLASS, method);
        logger().exiting(TRACE_CLASS, method);
    });
}

JNIEXPORT jstring JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_invokeNativePluginN(JNIEnv* env, jobject,
                                                                                              jstring requestType,
                                                                                              jstring unread,
                                                                                              jstring document)
{
    const char* const method = "invokeNativePluginN";
    jstring result = nullptr;
    const int failed = runNative(env, method, Tracing::FAILURE_AND_EXIT, [&] {
        logger().entering(TRACE_CLASS, method);
        KOVNativePlugin& plugin = pluginObject();
        const UnicodeString type = KOVJNIStringUtils::createUnicodeStringFromJString(env, requestType);
        const UnicodeString second = optionalText(env, unread);
        const UnicodeString request = KOVJNIStringUtils::createUnicodeStringFromJString(env, document);
        result = KOVJNIStringUtils::createJStringFromUnicodeString(env, plugin.invoke(type, second, request));
        logger().exiting(TRACE_CLASS, method);
    });
    return failed == 0 ? result : nullptr;
}

JNIEXPORT void JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_initEventPublisherN(JNIEnv* env, jobject)
{
    const char* const method = "initEventPublisherN";
    runNative(env, method, Tracing::FAILURE_AND_EXIT, [&] {
        logger().entering(TRACE_CLASS, method);
        pluginObject().initEventPublisher();
        logger().exiting(TRACE_CLASS, method);
    });
}

JNIEXPORT void JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_terminateEventPublisherN(JNIEnv* env, jobject)
{
    const char* const method = "terminateEventPublisherN";
    runNative(env, method, Tracing::FAILURE_AND_EXIT, [&] {
        logger().entering(TRACE_CLASS, method);
        pluginObject().termEventPublisher();
        logger().exiting(TRACE_CLASS, method);
    });
}

// Called again and again: no flow traces.
JNIEXPORT jstring JNICALL Java_com_norvak_kov_nat_plugin_KOVNativePlugin_getEventN(JNIEnv* env, jobject)
{
    jstring result = nullptr;
    const int failed = runNative(env, "getEventN", Tracing::FAILURE, [&] {
        result = KOVJNIStringUtils::createJStringFromUnicodeString(env, pluginObject().getEventXML());
    });
    return failed == 0 ? result : nullptr;
}

}  // extern "C"
