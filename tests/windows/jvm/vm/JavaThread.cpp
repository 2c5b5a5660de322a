/*
 * Keeps the calling thread's attached JavaThread in a thread-local pointer and manages that
 * thread's local references. A local reference sits in the newest frame, which decides when it is
 * freed, and in a set, which tells whether it is still live; both must change together.
 */
#include "JavaThread.h"

#include "StandinVM.h"

namespace kovjvm {

namespace {

thread_local JavaThread* attached = nullptr;

}  // namespace

JavaThread::JavaThread(const JNINativeInterface_* functions, std::string name, bool daemon)
    : threadName(std::move(name)), daemon(daemon) {
    env.functions = functions;
    // The base frame gives newLocal a place to put references made outside any native call.
    frames.emplace_back();
}

JavaThread::~JavaThread() {
    while (!frames.empty()) {
        popFrame();
    }
}

JavaThread* JavaThread::current() { return attached; }

void JavaThread::setCurrent(JavaThread* thread) { attached = thread; }

JavaThread& JavaThread::of(JNIEnv* env) {
    JavaThread* thread = attached;
    if (thread == nullptr || thread->environment() != env) {
        StandinVM::instance().fail("a JNI environment used on a thread it does not belong to");
    }
    return *thread;
}

jobject JavaThread::newLocal(const ObjectPtr& object) {
    if (!object) {
        return nullptr;
    }
    auto* reference = new Reference{object};
    frames.back().push_back(reference);
    locals.insert(reference);
    return reinterpret_cast<jobject>(reference);
}

void JavaThread::deleteLocal(jobject reference) {
    auto* held = reinterpret_cast<Reference*>(reference);
    if (reference == nullptr || locals.erase(held) == 0) {
        if (reference != nullptr) {
            StandinVM::instance().fail("DeleteLocalRef of a reference that is no local reference of this thread");
        }
        return;
    }
    // The reference may belong to an outer frame, so all are searched. Its slot is set to null,
    // not removed, and popFrame skips it; otherwise the reference would be deleted twice.
    for (auto& frame : frames) {
        for (auto& slot : frame) {
            if (slot == held) {
                slot = nullptr;
            }
        }
    }
    delete held;
}

bool JavaThread::ownsLocal(jobject reference) const {
    return locals.count(reinterpret_cast<const Reference*>(reference)) != 0;
}

ObjectPtr JavaThread::resolve(jobject reference) const {
    if (reference == nullptr) {
        return nullptr;
    }
    // Ownership is looked up by address, before the pointer is followed.
    if (!ownsLocal(reference) && !StandinVM::instance().ownsGlobal(reference)) {
        StandinVM::instance().fail("a reference that is neither a live local reference of thread \"" + threadName +
                                   "\" nor a global reference was used");
    }
    return reinterpret_cast<const Reference*>(reference)->target;
}

void JavaThread::pushFrame() { frames.emplace_back(); }

void JavaThread::popFrame() {
    for (Reference* reference : frames.back()) {
        if (reference != nullptr) {
            locals.erase(reference);
            delete reference;
        }
    }
    frames.pop_back();
}

void JavaThread::raise(const std::string& className, const std::u16string& message) {
    StandinVM& vm = StandinVM::instance();
    // Replaces an exception that was pending before.
    pendingException = vm.newThrowable(className, vm.newString(message));
}

void JavaThread::raise(const std::string& className, const std::string& message) {
    // Each char becomes one UTF-16 unit without decoding, so the message must be ASCII; other text
    // goes through the u16string overload.
    raise(className, std::u16string(message.begin(), message.end()));
}

}  // namespace kovjvm
