/*
 * Makes Java strings and string arrays from ICU texts, with newString as the one place where a
 * string is created; the UTF-8 and array variants go through it.
 */
#include "KOVJNITexts.h"

#include "KOVJNILocalRef.h"

using icu::UnicodeString;

static_assert(sizeof(jchar) == sizeof(UChar), "a Java char is one UTF-16 code unit");

jstring KOVJNITexts::newString(JNIEnv* env, const UnicodeString& text)
{
    // A bogus text has no buffer to read, so no JNI call is made and no Java exception is raised.
    if (text.isBogus()) {
        return nullptr;
    }
    return env->NewString(reinterpret_cast<const jchar*>(text.getBuffer()), text.length());
}

jstring KOVJNITexts::newStringFromUTF8(JNIEnv* env, const char* text)
{
    return newString(env, UnicodeString::fromUTF8(text));
}

bool KOVJNITexts::newStringArray(JNIEnv* env, const std::list<UnicodeString>& texts, jobjectArray& array)
{
    array = nullptr;
    if (texts.empty()) {
        return true;
    }
    KOVJNILocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    if (stringClass.get() == nullptr) {
        return false;
    }
    jobjectArray filled = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr);
    if (filled == nullptr) {
        return false;
    }
    jsize index = 0;
    for (const UnicodeString& text : texts) {
        // One local reference per round, so a long list does not fill the local reference table.
        KOVJNILocalRef<jstring> element(env, newString(env, text));
        if (element.get() == nullptr) {
            // JNI allows deleting a local reference while an exception is pending, so the error
            // stays for the caller.
            env->DeleteLocalRef(filled);
            return false;
        }
        env->SetObjectArrayElement(filled, index++, element.get());
        if (env->ExceptionCheck()) {
            env->DeleteLocalRef(filled);
            return false;
        }
    }
    array = filled;
    return true;
}
