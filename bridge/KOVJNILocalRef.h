#ifndef KOVJNILOCALREF_H
#define KOVJNILOCALREF_H

#include <jni.h>

// Deletes a JNI local reference when it goes out of scope, so that natives that
// trace often never run out of local reference room. A null reference is fine.
template <typename Reference>
class KOVJNILocalRef {
public:
    KOVJNILocalRef(JNIEnv* env, Reference reference) : env(env), reference(reference) {}
    ~KOVJNILocalRef()
    {
        if (reference != nullptr) {
            env->DeleteLocalRef(reference);
        }
    }
    KOVJNILocalRef(const KOVJNILocalRef&) = delete;
    KOVJNILocalRef& operator=(const KOVJNILocalRef&) = delete;

    Reference get() const { return reference; }

private:
    JNIEnv* env;
    Reference reference;
};

#endif
