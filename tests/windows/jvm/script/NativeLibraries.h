#ifndef KOVJVM_NATIVELIBRARIES_H
#define KOVJVM_NATIVELIBRARIES_H

#include <string>

#include "JavaObjects.h"
#include "JavaThread.h"

namespace kovjvm {

// The libraries loaded as System.loadLibrary loads them, and the natives
// bound from them by their JNI names.
class NativeLibraries {
public:
    // The library of the name in the first entry of java.library.path that
    // holds it, by its full path; then its JNI_OnLoad. UnsatisfiedLinkError
    // pending when none holds it, it does not load or JNI_OnLoad refuses.
    static bool load(JavaThread& thread, const std::string& name);
    // The JNI name of a native: "Java_", the class with '_' for '/', '_', the method.
    static std::string jniName(const JavaClass& type, const std::string& method);
    // The native's entry in the loaded libraries; null with UnsatisfiedLinkError pending.
    static void* find(JavaThread& thread, const JavaClass& type, const std::string& method,
                      const std::string& signature);
};

// A native method whose arguments are all strings: its body calls the
// library's function with the thread's environment, a local reference to the
// receiver and one to each argument, in a frame of its own.
MethodBody nativeMethod(const JavaClass& type, const std::string& method, const std::string& signature);

}  // namespace kovjvm

#endif
