#ifndef KOV_TESTS_SUPPORT_TESTJVM_H
#define KOV_TESTS_SUPPORT_TESTJVM_H

#include <jni.h>

#include <string>

namespace kovtest {

// The one Java virtual machine of a test process. A process can create only
// one, ever: it is created on first use, with -Xcheck:jni (unless
// withoutJniChecks() came first) and the stand-in
// classes of the adapter on its class path, the common library folder on its
// library path (for natives that those classes load by name), and lives until
// the process ends.
// The thread that first asks for it is attached by the creation.
// The JVM is never destroyed: natives of the system may still hold global
// references when the process ends.
class TestJvm {
public:
    static TestJvm& instance();

    // Before the first instance(): the JVM is created as the adapter runs in
    // production, without -Xcheck:jni, whose checks copy every string and
    // array that crosses JNI, so that benchmarks time what production pays.
    static void withoutJniChecks();

    // Null when creation failed; creationError() then tells why.
    JavaVM* vm() const { return vm_; }
    const std::string& creationError() const { return creationError_; }

    // The calling thread's environment; null when the thread is not attached.
    JNIEnv* env() const;

    // Loads a native library (running its JNI_OnLoad) into the class loader of
    // the stand-in classes, so that the JVM binds their natives to it. Returns
    // an empty text on success, else the Java error.
    std::string loadLibrary(const std::string& path) const;

    static const char* classPath();

    // What the JVM printed (its warnings, the reports of its JNI checks) since
    // the last call; it is printed as well.
    std::string takeOutput() const;

    TestJvm(const TestJvm&) = delete;
    TestJvm& operator=(const TestJvm&) = delete;

private:
    TestJvm();

    JavaVM* vm_ = nullptr;
    std::string creationError_;
};

}  // namespace kovtest

#endif
