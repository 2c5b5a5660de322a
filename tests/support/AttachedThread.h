#ifndef KOV_TESTS_SUPPORT_ATTACHEDTHREAD_H
#define KOV_TESTS_SUPPORT_ATTACHEDTHREAD_H

#include <jni.h>

namespace kovtest {

// Attaches the calling native thread to the test JVM for its lifetime, as a
// Java thread with the given name. A thread that is already attached stays
// as it is and is not detached at the end.
class AttachedThread {
public:
    explicit AttachedThread(const char* name = "kovtest-native");
    ~AttachedThread();
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;

    // Null when attaching failed.
    JNIEnv* env() const { return env_; }

private:
    JNIEnv* env_ = nullptr;
    bool attachedHere_ = false;
};

}  // namespace kovtest

#endif
