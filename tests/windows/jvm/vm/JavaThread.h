#ifndef KOVJVM_JAVATHREAD_H
#define KOVJVM_JAVATHREAD_H

#include <jni.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "JavaObjects.h"

namespace kovjvm {

// A reference as JNI hands it out: a jobject points at one of these.
struct Reference {
    ObjectPtr target;
};

// One thread known to the virtual machine: its JNI environment, its frames
// of local references and its pending exception. Natives get their own frame
// per call, which is freed when they return.
class JavaThread {
public:
    JavaThread(const JNINativeInterface_* functions, std::string name, bool daemon);
    ~JavaThread();
    JavaThread(const JavaThread&) = delete;
    JavaThread& operator=(const JavaThread&) = delete;

    JNIEnv* environment() { return &env; }
    const std::string& name() const { return threadName; }
    bool isDaemon() const { return daemon; }

    // The thread attached on the calling thread, null when it is not attached.
    static JavaThread* current();
    static void setCurrent(JavaThread* thread);
    // The thread that an environment belongs to; using an environment on
    // another thread than its own is a fault that ends the process.
    static JavaThread& of(JNIEnv* env);

    jobject newLocal(const ObjectPtr& object);
    void deleteLocal(jobject reference);
    // The object behind a local reference of this thread or a global one; a
    // reference that is neither (deleted, or another thread's) ends the process.
    ObjectPtr resolve(jobject reference) const;
    bool ownsLocal(jobject reference) const;
    void pushFrame();
    void popFrame();

    const ObjectPtr& pending() const { return pendingException; }
    void raise(const ObjectPtr& throwable) { pendingException = throwable; }
    // A new throwable of the named class with the message, made pending.
    void raise(const std::string& className, const std::u16string& message);
    void raise(const std::string& className, const std::string& message);
    void clearPending() { pendingException.reset(); }

private:
    JNIEnv env;
    std::string threadName;
    bool daemon;
    std::vector<std::vector<Reference*>> frames;
    std::unordered_set<const Reference*> locals;
    ObjectPtr pendingException;
};

// A native's own frame for the time of one call.
class NativeFrame {
public:
    explicit NativeFrame(JavaThread& thread) : thread(thread) { thread.pushFrame(); }
    ~NativeFrame() { thread.popFrame(); }
    NativeFrame(const NativeFrame&) = delete;
    NativeFrame& operator=(const NativeFrame&) = delete;

private:
    JavaThread& thread;
};

}  // namespace kovjvm

#endif
