/*
 * Pairs attaching the calling thread to the test JVM with detaching it, where attachedHere_
 * records who attached, so a nested object on the same thread leaves the outer attachment in
 * place.
 */
#include "AttachedThread.h"

#include "TestJvm.h"

namespace kovtest {

AttachedThread::AttachedThread(const char* name) {
    JavaVM* vm = TestJvm::instance().vm();
    if (vm == nullptr) {
        return;
    }
    env_ = TestJvm::instance().env();
    if (env_ != nullptr) {
        return;
    }
    JavaVMAttachArgs args{JNI_VERSION_1_8, const_cast<char*>(name), nullptr};
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env_), &args) == JNI_OK) {
        attachedHere_ = true;
    } else {
        env_ = nullptr;
    }
}

AttachedThread::~AttachedThread() {
    if (attachedHere_) {
        TestJvm::instance().vm()->DetachCurrentThread();
    }
}

}  // namespace kovtest
