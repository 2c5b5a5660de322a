#ifndef KOV_TESTS_SUPPORT_PENDINGJAVAEXCEPTION_H
#define KOV_TESTS_SUPPORT_PENDINGJAVAEXCEPTION_H

#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "JavaText.h"

namespace kovtest {

// What a Java exception that native code left pending carries.
struct PendingJavaException {
    // The fields of a com.norvak.kov.nat.utils.KOVJNINativeException, as its
    // setters left them (unset texts read as nullopt, unset numbers as 0).
    struct NativeFields {
        int rc = 0;
        JavaText::Text className;
        JavaText::Text methodName;
        JavaText::Text fileName;
        int lineNumber = 0;
        JavaText::Text messagePackage;
        JavaText::Text messageClass;
        JavaText::TextArray fillIns;
        JavaText::Text messageId;
        // The setters in the order they were called.
        std::vector<std::string> setterCalls;
    };

    std::string className;  // the Java name, such as "java.lang.NoSuchFieldError"
    JavaText::Text message;
    std::string causeClassName;  // empty without a cause
    std::optional<NativeFields> native;

    // Takes the calling thread's pending exception, leaving none pending;
    // nullopt when none was pending.
    static std::optional<PendingJavaException> take(JNIEnv* env);

    // For test failure messages.
    std::string describe() const;
};

}  // namespace kovtest

#endif
