// A Java runtime library that creates no virtual machine: JNI_CreateJavaVM
// answers the code in KOV_TEST_JVM_RESULT, and no virtual machine exists.
#include <jni.h>

#include <cstdlib>

extern "C" JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** vm, void** environment, void* arguments) {
    static_cast<void>(arguments);
    *vm = nullptr;
    *environment = nullptr;
    const char* result = std::getenv("KOV_TEST_JVM_RESULT");
    return result != nullptr ? static_cast<jint>(std::atoi(result)) : JNI_ERR;
}

extern "C" JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vms, jsize size, jsize* count) {
    static_cast<void>(vms);
    static_cast<void>(size);
    *count = 0;
    return JNI_OK;
}
