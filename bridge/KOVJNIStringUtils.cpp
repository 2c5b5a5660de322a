/*
 * Converts strings between Java and ICU and turns each failed conversion into a thrown C++
 * exception. Both directions report through one helper, which takes over the pending Java
 * exception, logs a trace and throws.
 */
#include "KOVJNIStringUtils.h"

#include "KOVBridgeMessages.h"
#include "KOVJNINativeException.h"
#include "KOVJNITexts.h"
#include "KOVNativeLogger.h"

using icu::UnicodeString;

namespace {

const char* const TRACE_CLASS = "KOVJNIStringUtilsN";

// The exception is built before the trace is logged: building it clears the pending Java
// exception, and the logger drops records while one is pending. The trace text also serves as the
// message's only fill-in.
[[noreturn]] void throwConversionFailure(JNIEnv* env, const char* methodName, int lineNumber, const char16_t* trace)
{
    const KOVJNINativeException failure = KOVJNINativeException::takingPendingCause(
        TRACE_CLASS, methodName, __FILE__, lineNumber, env, trace, KOVBridgeMessages::RC_FAILED_OPERATION,
        u"KOVY0008E", {trace});
    KOVNativeLogger::getNativeLogger().fine(TRACE_CLASS, methodName, UnicodeString(trace));
    throw failure;
}

}  // namespace

const UnicodeString KOVJNIStringUtils::createUnicodeStringFromJString(JNIEnv* lpEnv, jstring jsString)
{
    const char* const method = "createUnicodeStringFromJString";
    if (jsString == nullptr) {
        throwConversionFailure(lpEnv, method, __LINE__, u"NULL == jsString");
    }
    const jchar* chars = lpEnv->GetStringChars(jsString, nullptr);
    if (chars == nullptr) {
        throwConversionFailure(lpEnv, method, __LINE__, u"NULL == GetStringChars(jsString, NULL)");
    }
    // The characters are not null-terminated, so the length is passed, and they are copied before
    // the buffer is released.
    const UnicodeString text(reinterpret_cast<const UChar*>(chars), lpEnv->GetStringLength(jsString));
    lpEnv->ReleaseStringChars(jsString, chars);
    return text;
}

jstring KOVJNIStringUtils::createJStringFromUnicodeString(JNIEnv* lpEnv, const UnicodeString& s)
{
    jstring text = KOVJNITexts::newString(lpEnv, s);
    if (text == nullptr) {
        throwConversionFailure(lpEnv, "createJStringFromUnicodeString", __LINE__,
                               u"NULL == NewString(s.getBuffer(), s.length())");
    }
    return text;
}
