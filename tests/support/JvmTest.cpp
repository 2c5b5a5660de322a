/*
 * Gives each test a local reference frame on the shared JVM and turns what the test leaves behind,
 * a pending exception or a JNI warning, into a failure. The call helpers find their method through
 * methodOf(), which refuses to work while an exception is pending. An exception thrown by the
 * called Java method stays pending, so the test must take it before its next call. References
 * returned by the helpers end with the frame in TearDown().
 */
#include "JvmTest.h"

#include <cstdarg>

namespace kovtest {

namespace {
constexpr jint localFrameCapacity = 256;
}

void JvmTest::SetUp() {
    TestJvm& jvm = TestJvm::instance();
    ASSERT_NE(jvm.vm(), nullptr) << jvm.creationError();
    env_ = jvm.env();
    ASSERT_NE(env_, nullptr) << "the test thread is not attached to the JVM";
    jvm.takeOutput();  // what earlier tests and the start-up printed is not this test's
    ASSERT_EQ(env_->PushLocalFrame(localFrameCapacity), JNI_OK);
    // Set only after the push succeeded, so that TearDown() never pops a frame that is not its
    // own.
    framePushed_ = true;
}

void JvmTest::TearDown() {
    // TearDown() also runs after a failed SetUp(), when there may be no environment to work with.
    if (env_ == nullptr) {
        return;
    }
    // The exception goes first, since few JNI calls are allowed while one is pending. The output
    // is checked last, to include warnings from this cleanup.
    expectNoPendingException();
    if (framePushed_) {
        env_->PopLocalFrame(nullptr);
    }
    checkJvmOutput();
}

void JvmTest::checkJvmOutput() {
    // -Xcheck:jni reports misuse ("WARNING in native method: ...") and native
    // code that makes more local references than it asked room for.
    const std::string output = TestJvm::instance().takeOutput();
    if (output.find("in native method") != std::string::npos ||
        output.find("JNI local refs") != std::string::npos) {
        ADD_FAILURE() << "the JVM's JNI checks warned:\n" << output;
    }
}

bool JvmTest::readyForCalls() {
    // A JNI call with an exception pending would end the process under -Xcheck:jni.
    if (env_->ExceptionCheck()) {
        ADD_FAILURE() << "a Java exception is pending: take it before the next call";
        return false;
    }
    return true;
}

jmethodID JvmTest::methodOf(jobject object, const char* method, const char* signature) {
    if (!readyForCalls()) {
        return nullptr;
    }
    jclass type = env_->GetObjectClass(object);
    jmethodID id = env_->GetMethodID(type, method, signature);
    env_->DeleteLocalRef(type);
    if (id == nullptr) {
        // The failed lookup left a Java exception pending. Clearing it keeps this failure from
        // showing up again in the next call or in TearDown().
        env_->ExceptionClear();
        ADD_FAILURE() << "no method " << method << " " << signature;
    }
    return id;
}

void JvmTest::callVoid(jobject object, const char* method, const char* signature, ...) {
    jmethodID id = methodOf(object, method, signature);
    if (id == nullptr) {
        return;
    }
    va_list arguments;
    va_start(arguments, signature);
    env_->CallVoidMethodV(object, id, arguments);
    va_end(arguments);
    // The result is not needed: the check itself tells -Xcheck:jni that the exception was looked
    // for, and it leaves the exception pending.
    env_->ExceptionCheck();
}

// Shared by the helpers that return a value; the member pointer selects the JNI function for the
// type. The caller starts and ends the va_list, as only the variadic function itself can.
template <typename Result>
Result JvmTest::callWith(Result (JNIEnv::*call)(jobject, jmethodID, va_list), jobject object, const char* method,
                         const char* signature, va_list arguments) {
    jmethodID id = methodOf(object, method, signature);
    if (id == nullptr) {
        // Without a method the result is 0, false or null, and the failure has already been
        // reported.
        return Result{};
    }
    const Result result = (env_->*call)(object, id, arguments);
    env_->ExceptionCheck();
    return result;
}

jint JvmTest::callInt(jobject object, const char* method, const char* signature, ...) {
    va_list arguments;
    va_start(arguments, signature);
    const jint result = callWith(&JNIEnv::CallIntMethodV, object, method, signature, arguments);
    va_end(arguments);
    return result;
}

jboolean JvmTest::callBoolean(jobject object, const char* method, const char* signature, ...) {
    va_list arguments;
    va_start(arguments, signature);
    const jboolean result = callWith(&JNIEnv::CallBooleanMethodV, object, method, signature, arguments);
    va_end(arguments);
    return result;
}

jobject JvmTest::callObject(jobject object, const char* method, const char* signature, ...) {
    va_list arguments;
    va_start(arguments, signature);
    const jobject result = callWith(&JNIEnv::CallObjectMethodV, object, method, signature, arguments);
    va_end(arguments);
    return result;
}

void JvmTest::expectNoPendingException() {
    // Taking the exception also clears it, so the cleanup after this can make JNI calls.
    if (auto thrown = takePendingException()) {
        ADD_FAILURE() << "Java exception left pending: " << thrown->describe();
    }
}

// The logger may be null. A null result after a failed lookup or a constructor that threw leaves
// the Java exception pending for the test to take.
jobject JvmTest::newPlugin(jobject logger) {
    if (!readyForCalls()) {
        return nullptr;
    }
    jclass type = env_->FindClass("com/norvak/kov/nat/plugin/KOVNativePlugin");
    if (type == nullptr) {
        return nullptr;
    }
    jmethodID constructor = env_->GetMethodID(type, "<init>", "(Lcom/norvak/kov/nat/utils/KOVNativeLogger;)V");
    jobject plugin = constructor != nullptr ? env_->NewObject(type, constructor, logger) : nullptr;
    env_->DeleteLocalRef(type);
    return plugin;
}

// Expects the class name with slashes and a constructor without arguments; failures end as in
// newPlugin().
jobject JvmTest::newObject(const char* className) {
    if (!readyForCalls()) {
        return nullptr;
    }
    jclass type = env_->FindClass(className);
    if (type == nullptr) {
        return nullptr;
    }
    jmethodID constructor = env_->GetMethodID(type, "<init>", "()V");
    jobject object = constructor != nullptr ? env_->NewObject(type, constructor) : nullptr;
    env_->DeleteLocalRef(type);
    return object;
}

}  // namespace kovtest
