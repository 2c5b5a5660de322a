#ifndef KOVJNITEXTS_H
#define KOVJNITEXTS_H

#include <jni.h>

#include <list>

#include <unicode/unistr.h>

// Java strings and string arrays made from native texts for the calls into
// Java that must not fail their caller (traces, raising an exception): a text
// that cannot be made is reported by the result, never by a C++ exception.
// A Java exception that a failed JNI call raised stays pending.
class KOVJNITexts {
public:
    // A new local reference, code unit for code unit; null when the text is
    // bogus or the JVM could not make the string.
    static jstring newString(JNIEnv* env, const icu::UnicodeString& text);

    // The same for a narrow text, read as UTF-8 (an ill-formed sequence reads
    // as U+FFFD). NewStringUTF is no substitute: it takes the JVM's modified
    // UTF-8, which garbles every character beyond the basic multilingual plane.
    static jstring newStringFromUTF8(JNIEnv* env, const char* text);

    // A new local String[] of the texts in list order, each element's local
    // reference deleted at once; null for an empty list. False, with the array
    // null, when the array or one of its elements could not be made or stored.
    static bool newStringArray(JNIEnv* env, const std::list<icu::UnicodeString>& texts,
                               jobjectArray& array);
};

#endif
