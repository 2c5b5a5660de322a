#include "StandinVM.h"

#include <cstdio>
#include <cstdlib>

#include "RecordFile.h"
#include "StandinPlatform.h"

namespace kovjvm {

const JNIInvokeInterface_* invokeInterface();
const JNINativeInterface_* nativeInterface();
void defineClasses(StandinVM& vm);

StandinVM& StandinVM::instance() {
    static StandinVM* vm = new StandinVM;  // lives until the process ends, as a real one
    return *vm;
}

StandinVM::StandinVM() {
    vm.functions = invokeInterface();
    defineClasses(*this);
}

const JNINativeInterface_* StandinVM::functions() const { return nativeInterface(); }

JavaClass& StandinVM::define(const std::string& name, const std::string& superName, ObjectKind kind) {
    const JavaClass* super = superName.empty() ? nullptr : &classNamed(superName);
    auto defined = std::make_unique<JavaClass>(name, super, kind);
    JavaClass& result = *defined;
    classes[name] = std::move(defined);
    // java/lang/Class comes right after java/lang/Object, whose mirror it then makes.
    const JavaClass* classClass = findClass("java/lang/Class");
    for (auto& entry : classes) {
        if (classClass != nullptr && !entry.second->classObject()) {
            entry.second->setClassObject(std::make_shared<JavaClassObject>(classClass, entry.second.get()));
        }
    }
    return result;
}

const JavaClass* StandinVM::findClass(const std::string& name) const {
    auto found = classes.find(name);
    return found == classes.end() ? nullptr : found->second.get();
}

const JavaClass& StandinVM::classNamed(const std::string& name) const {
    const JavaClass* found = findClass(name);
    if (found == nullptr) {
        std::fprintf(stderr, "stand-in JVM: class %s is not defined\n", name.c_str());
        std::abort();
    }
    return *found;
}

ObjectPtr StandinVM::newString(const std::u16string& text) const {
    return std::make_shared<JavaString>(&classNamed("java/lang/String"), text);
}

ObjectPtr StandinVM::newThrowable(const std::string& className, const ObjectPtr& message) const {
    ObjectPtr throwable = classNamed(className).instantiate();
    static_cast<JavaThrowable&>(*throwable).message = message;
    return throwable;
}

jobject StandinVM::newGlobal(const ObjectPtr& object) {
    if (!object) {
        return nullptr;
    }
    auto* reference = new Reference{object};
    std::lock_guard<std::mutex> guard(lock);
    globals.insert(reference);
    return reinterpret_cast<jobject>(reference);
}

void StandinVM::deleteGlobal(jobject reference) {
    if (reference == nullptr) {
        return;
    }
    auto* held = reinterpret_cast<Reference*>(reference);
    {
        std::lock_guard<std::mutex> guard(lock);
        if (globals.erase(held) == 0) {
            held = nullptr;
        }
    }
    if (held == nullptr) {
        fail("DeleteGlobalRef of a reference that is no global reference");
    }
    delete held;
}

bool StandinVM::ownsGlobal(jobject reference) const {
    std::lock_guard<std::mutex> guard(lock);
    return globals.count(reinterpret_cast<const Reference*>(reference)) != 0;
}

void StandinVM::setProperty(const std::string& name, const std::string& value) {
    std::lock_guard<std::mutex> guard(lock);
    properties[name] = value;
}

std::string StandinVM::property(const std::string& name) const {
    std::lock_guard<std::mutex> guard(lock);
    auto found = properties.find(name);
    return found == properties.end() ? std::string() : found->second;
}

void StandinVM::setHooks(ExitHook exit, AbortHook abort) {
    exitHook = exit;
    abortHook = abort;
}

void StandinVM::exit(jint code) {
    RecordFile::write("exit-code", std::to_string(code));
    if (exitHook != nullptr) {
        RecordFile::write("exit-hook", "called");
        exitHook(code);
    }
    endProcess(static_cast<int>(code));
}

void StandinVM::fail(const std::string& what) {
    std::fprintf(stderr, "stand-in JVM: fatal: %s\n", what.c_str());
    std::fflush(stderr);
    RecordFile::write("fatal", what);
    if (abortHook != nullptr) {
        RecordFile::write("abort-hook", "called");
        abortHook();
    }
    std::abort();
}

JavaThread& StandinVM::attach(const std::string& name, bool daemon) {
    if (JavaThread* thread = JavaThread::current()) {
        return *thread;
    }
    auto thread = std::make_unique<JavaThread>(functions(), name, daemon);
    JavaThread& result = *thread;
    {
        std::lock_guard<std::mutex> guard(lock);
        threads[std::this_thread::get_id()] = std::move(thread);
    }
    JavaThread::setCurrent(&result);
    return result;
}

bool StandinVM::detach() {
    if (JavaThread::current() == nullptr) {
        return false;
    }
    JavaThread::setCurrent(nullptr);
    std::lock_guard<std::mutex> guard(lock);
    threads.erase(std::this_thread::get_id());
    return true;
}

}  // namespace kovjvm
