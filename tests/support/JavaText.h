#ifndef KOV_TESTS_SUPPORT_JAVATEXT_H
#define KOV_TESTS_SUPPORT_JAVATEXT_H

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kovtest {

// Java strings to and from UTF-16 text, code unit for code unit, so that what
// a test compares is exactly what crossed. A null Java string reads as nullopt.
class JavaText {
public:
    using Text = std::optional<std::u16string>;
    using TextArray = std::optional<std::vector<Text>>;

    // A new local reference; null when the JVM could not make the string.
    static jstring make(JNIEnv* env, std::u16string_view text);
    static Text read(JNIEnv* env, jstring text);
    static TextArray readArray(JNIEnv* env, jobjectArray array);
    // For names that are plain ASCII, such as class names.
    static std::string readAscii(JNIEnv* env, jstring text);
    // A new local String[] of the texts; null entries for nullopt.
    static jobjectArray makeArray(JNIEnv* env, const std::vector<Text>& texts);
};

}  // namespace kovtest

#endif
