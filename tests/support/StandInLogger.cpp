/*
 * Drives a Java logger object from C++ tests: it sets the level, makes a chosen method throw, and
 * copies the recorded calls into C++ values. All operations but the destructor get their
 * environment from attachedEnv(), which reports a detached thread or a pending exception as a test
 * failure and returns null, so the operation is skipped. Exceptions from creating the logger or
 * calling its methods are taken and reported by expectNoJavaException(), so that they do not stay
 * pending. Nothing is cached: calls() and records() read the Java object afresh.
 */
#include "StandInLogger.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "PendingJavaException.h"
#include "TestJvm.h"

namespace kovtest {

namespace {

constexpr const char* loggerClass = "com/norvak/kov/nat/utils/KOVNativeLogger";
// The $ marks Call as a class nested in the logger class; JNI wants this binary name, with slashes
// between packages.
constexpr const char* callClass = "com/norvak/kov/nat/utils/KOVNativeLogger$Call";

// A JNI call with an exception pending would end the process under -Xcheck:jni.
JNIEnv* attachedEnv() {
    JNIEnv* env = TestJvm::instance().env();
    if (env == nullptr) {
        ADD_FAILURE() << "the calling thread is not attached to the JVM";
        return nullptr;
    }
    if (env->ExceptionCheck()) {
        // The exception is left pending, so the test can still take it.
        ADD_FAILURE() << "a Java exception is pending: take it before using the logger";
        return nullptr;
    }
    return env;
}

void expectNoJavaException(JNIEnv* env, const char* what) {
    // Taking the exception also clears it, so one failure does not spoil the JNI calls that
    // follow.
    if (auto thrown = PendingJavaException::take(env)) {
        ADD_FAILURE() << what << " threw " << thrown->describe();
    }
}

// type must be the class that declares the four fields read here, and call an instance of it.
LoggerCall readCall(JNIEnv* env, jclass type, jobject call) {
    auto objectField = [&](const char* name, const char* signature) {
        return env->GetObjectField(call, env->GetFieldID(type, name, signature));
    };
    LoggerCall result;
    auto method = static_cast<jstring>(objectField("method", "Ljava/lang/String;"));
    auto arguments = static_cast<jobjectArray>(objectField("arguments", "[Ljava/lang/String;"));
    auto fillIns = static_cast<jobjectArray>(objectField("fillIns", "[Ljava/lang/String;"));
    auto thread = static_cast<jstring>(objectField("thread", "Ljava/lang/String;"));
    result.method = JavaText::readAscii(env, method);
    // Null arguments become an empty list, while fillIns stays optional so that a test can tell
    // null from an empty array.
    result.arguments = JavaText::readArray(env, arguments).value_or(std::vector<JavaText::Text>{});
    result.fillIns = JavaText::readArray(env, fillIns);
    result.thread = JavaText::readAscii(env, thread);
    // calls() runs this once per recorded call. Without the deletes, four local references a round
    // would pile up until the enclosing local frame ends.
    for (jobject local : {static_cast<jobject>(method), static_cast<jobject>(arguments),
                          static_cast<jobject>(fillIns), static_cast<jobject>(thread)}) {
        env->DeleteLocalRef(local);
    }
    return result;
}

}  // namespace

StandInLogger::StandInLogger() {
    JNIEnv* env = attachedEnv();
    if (env == nullptr) {
        return;
    }
    jclass type = env->FindClass(loggerClass);
    if (type != nullptr) {
        jobject local = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
        // A local reference is bound to its thread and frame; the global one lets the object be
        // used from other threads and after the frame is popped.
        logger_ = local != nullptr ? env->NewGlobalRef(local) : nullptr;
        env->DeleteLocalRef(local);
        env->DeleteLocalRef(type);
    }
    // Placed after the block so that it also reports a failed FindClass. logger_ is then null, and
    // callVoid() and calls() do nothing.
    expectNoJavaException(env, "creating the logger");
}

StandInLogger::~StandInLogger() {
    // attachedEnv() is avoided here: a pending exception should neither add a failure nor keep the
    // reference alive, and JNI permits DeleteGlobalRef while one is pending.
    JNIEnv* env = TestJvm::instance().env();
    if (env != nullptr && logger_ != nullptr) {
        env->DeleteGlobalRef(logger_);
    }
}

void StandInLogger::setLevel(int lowestLoggable) {
    jvalue level{};
    // The union member set must fit the signature: (I)V makes JNI read the value as an int.
    level.i = lowestLoggable;
    callVoid("setLevel", "(I)V", level);
}

void StandInLogger::throwFrom(const std::string& method) {
    JNIEnv* env = attachedEnv();
    if (env == nullptr) {
        return;
    }
    jvalue name{};
    // An empty name is passed to Java as null, which stands for no throwing method.
    name.l = method.empty() ? nullptr : env->NewStringUTF(method.c_str());
    callVoid("throwFrom", "(Ljava/lang/String;)V", name);
    env->DeleteLocalRef(name.l);
}

// The signature has no parameters, so the zeroed argument is not read.
void StandInLogger::clear() { callVoid("clear", "()V", jvalue{}); }

void StandInLogger::callVoid(const char* method, const char* signature, jvalue argument) const {
    JNIEnv* env = attachedEnv();
    if (env == nullptr || logger_ == nullptr) {
        return;
    }
    jclass type = env->GetObjectClass(logger_);
    // CallVoidMethodA takes an array of arguments; the address of this single value serves for
    // methods with at most one parameter.
    env->CallVoidMethodA(logger_, env->GetMethodID(type, method, signature), &argument);
    env->DeleteLocalRef(type);
    expectNoJavaException(env, method);
}

std::vector<LoggerCall> StandInLogger::calls() const {
    std::vector<LoggerCall> result;
    JNIEnv* env = attachedEnv();
    if (env == nullptr || logger_ == nullptr) {
        return result;
    }
    jclass type = env->GetObjectClass(logger_);
    auto calls = static_cast<jobjectArray>(env->CallObjectMethod(
        logger_, env->GetMethodID(type, "getCalls", "()[Lcom/norvak/kov/nat/utils/KOVNativeLogger$Call;")));
    // DeleteLocalRef is among the calls allowed with an exception pending, so it may come before
    // the check.
    env->DeleteLocalRef(type);
    expectNoJavaException(env, "getCalls");
    if (calls == nullptr) {
        return result;
    }
    jclass call = env->FindClass(callClass);
    const jsize count = env->GetArrayLength(calls);
    for (jsize i = 0; i < count; ++i) {
        jobject element = env->GetObjectArrayElement(calls, i);
        result.push_back(readCall(env, call, element));
        env->DeleteLocalRef(element);
    }
    env->DeleteLocalRef(call);
    env->DeleteLocalRef(calls);
    return result;
}

std::vector<LoggerCall> StandInLogger::records() const {
    std::vector<LoggerCall> all = calls();
    // The order of the other calls is kept: isLoggable, info, isLoggable, fine becomes info, fine.
    all.erase(std::remove_if(all.begin(), all.end(), [](const LoggerCall& c) { return c.method == "isLoggable"; }),
              all.end());
    return all;
}

}  // namespace kovtest
