#ifndef KOVJNIENVIRONMENT_H
#define KOVJNIENVIRONMENT_H

#include <jni.h>

// The calling thread's JNI environment; null without a JVM or when the thread
// is not attached to it. Native code never attaches a thread itself.
inline JNIEnv* currentThreadEnv(JavaVM* vm)
{
    JNIEnv* env = nullptr;
    if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        return nullptr;
    }
    return env;
}

#endif
