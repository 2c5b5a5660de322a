#ifndef KOVJVM_STANDINVM_H
#define KOVJVM_STANDINVM_H

#include <jni.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_set>

#include "JavaObjects.h"
#include "JavaThread.h"

namespace kovjvm {

typedef void(JNICALL* ExitHook)(jint code);
typedef void(JNICALL* AbortHook)();

// The one virtual machine of the process: its classes, global references,
// system properties, hooks and attached threads.
class StandinVM {
public:
    static StandinVM& instance();

    JavaVM* javaVM() { return &vm; }
    const JNINativeInterface_* functions() const;

    // Classes are defined once, at creation, and never change afterwards.
    JavaClass& define(const std::string& name, const std::string& superName, ObjectKind kind = ObjectKind::Plain);
    // Null when no such class was defined (the caller raises NoClassDefFoundError).
    const JavaClass* findClass(const std::string& name) const;
    const JavaClass& classNamed(const std::string& name) const;

    ObjectPtr newString(const std::u16string& text) const;
    ObjectPtr newThrowable(const std::string& className, const ObjectPtr& message) const;

    jobject newGlobal(const ObjectPtr& object);
    void deleteGlobal(jobject reference);
    bool ownsGlobal(jobject reference) const;

    void setProperty(const std::string& name, const std::string& value);
    std::string property(const std::string& name) const;

    void setHooks(ExitHook exit, AbortHook abort);
    // System.exit: the exit hook, then the end of the process with the code.
    [[noreturn]] void exit(jint code);
    // A fault the virtual machine cannot go on from: told on the standard
    // error stream and in the record, the abort hook, then the end.
    [[noreturn]] void fail(const std::string& what);

    // Attaches the calling thread; an attached thread keeps its environment.
    JavaThread& attach(const std::string& name, bool daemon);
    // False when the calling thread is not attached.
    bool detach();

    bool created() const { return isCreated.load(); }
    void markCreated() { isCreated.store(true); }
    void markDestroyed() { isCreated.store(false); }

private:
    StandinVM();

    JavaVM vm;
    std::map<std::string, std::unique_ptr<JavaClass>> classes;
    mutable std::mutex lock;
    std::unordered_set<const Reference*> globals;
    std::map<std::string, std::string> properties;
    std::map<std::thread::id, std::unique_ptr<JavaThread>> threads;
    ExitHook exitHook = nullptr;
    AbortHook abortHook = nullptr;
    std::atomic<bool> isCreated{false};
};

}  // namespace kovjvm

#endif
