#ifndef KOVJNISTRINGUTILS_H
#define KOVJNISTRINGUTILS_H

#include <jni.h>

#include <unicode/unistr.h>

#include "KOVBridgeExport.h"

// Java strings to and from UnicodeString, UTF-16 code unit for code unit, so
// that every text crosses unaltered. A failure is a KOVJNINativeException
// (KOVY0008E, return code 4012) whose cause is the Java exception of the
// failed JNI call, if there was one.
class KOVBRIDGE_API KOVJNIStringUtils {
public:
    // A null Java string fails like a string that cannot be read.
    static const icu::UnicodeString createUnicodeStringFromJString(JNIEnv* lpEnv, jstring jsString);
    // A new local reference.
    static jstring createJStringFromUnicodeString(JNIEnv* lpEnv, const icu::UnicodeString& s);
};

#endif
