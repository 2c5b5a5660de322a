#ifndef KOV_TESTS_SUPPORT_JVMTEST_H
#define KOV_TESTS_SUPPORT_JVMTEST_H

#include <jni.h>

#include <gtest/gtest.h>

#include <cstdarg>
#include <optional>
#include <string_view>

#include "AttachedThread.h"
#include "JavaText.h"
#include "PendingJavaException.h"
#include "StandInLogger.h"
#include "TestJvm.h"

namespace kovtest {

// Fixture of tests that call into the test JVM from the test's own thread.
// Each test runs in a local frame of its own, so local references die with it.
// A test fails when it leaves a Java exception pending, and when the JVM's
// JNI checks warned of a misuse of JNI while it ran (from any thread).
class JvmTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    JNIEnv* env() const { return env_; }

    // A new com.norvak.kov.nat.plugin.KOVNativePlugin with that logger
    // object (which may be null) in its "ivLogger" field.
    jobject newPlugin(jobject logger);
    // A new object of a class with a public constructor without arguments,
    // such as "com/norvak/kov/nat/test/PluginWithoutLogger".
    jobject newObject(const char* className);

    // Calls an instance method by name and signature. A Java exception that it
    // throws stays pending, for the test to take.
    void callVoid(jobject object, const char* method, const char* signature, ...);
    jint callInt(jobject object, const char* method, const char* signature, ...);
    jboolean callBoolean(jobject object, const char* method, const char* signature, ...);
    jobject callObject(jobject object, const char* method, const char* signature, ...);

    jstring javaString(std::u16string_view text) { return JavaText::make(env_, text); }
    JavaText::Text text(jstring javaText) { return JavaText::read(env_, javaText); }

    // Takes and clears the pending Java exception, nullopt when none is pending.
    std::optional<PendingJavaException> takePendingException() { return PendingJavaException::take(env_); }
    void expectNoPendingException();

private:
    bool readyForCalls();
    jmethodID methodOf(jobject object, const char* method, const char* signature);
    template <typename Result>
    Result callWith(Result (JNIEnv::*call)(jobject, jmethodID, va_list), jobject object, const char* method,
                    const char* signature, va_list arguments);
    void checkJvmOutput();

    JNIEnv* env_ = nullptr;
    bool framePushed_ = false;
};

}  // namespace kovtest

#endif
