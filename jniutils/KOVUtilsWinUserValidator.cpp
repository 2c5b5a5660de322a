// The natives of com.norvak.kov.utils.winauth.KOVUtilsWinUserValidator.
#include <jni.h>

#include <cstddef>
#include <string>

#include "KOVLogon.h"
#include "KOVWideBuffer.h"

namespace {

// Copies a Java string's UTF-16 units straight into our own buffer, so that
// the password passes through no copy of the JVM's that we could not wipe.
// False for a null string, one of more than 255 units, and one holding a
// U+0000, which would end the text there: a shorter, other credential would
// be checked than the one the Java side holds.
bool readJavaText(JNIEnv* env, jstring text, KOVWideBuffer& buffer) {
    if (text == nullptr) {
        return false;
    }
    const jsize length = env->GetStringLength(text);
    if (length >= KOVWideBuffer::capacity) {
        return false;
    }
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(buffer.data()));
    return !env->ExceptionCheck() && std::char_traits<WCHAR>::length(buffer.text()) == static_cast<std::size_t>(length);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL Java_com_norvak_kov_utils_winauth_KOVUtilsWinUserValidator_validateUser(
    JNIEnv* env, jobject, jstring domain, jstring user, jstring password) {
    KOVWideBuffer domainText;
    KOVWideBuffer userText;
    KOVWideBuffer passwordText;
    if (!readJavaText(env, domain, domainText) || !readJavaText(env, user, userText) ||
        !readJavaText(env, password, passwordText)) {
        return LOGON_FAILED;
    }
    return kovLogonUserW(domainText.text(), userText.text(), passwordText.text());
}

extern "C" JNIEXPORT jint JNICALL Java_com_norvak_kov_utils_winauth_KOVUtilsWinUserValidator_getLastError(JNIEnv*,
                                                                                                        jobject) {
    return getLastError();
}
