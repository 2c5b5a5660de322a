/*
 * Copies text between Java strings and UTF-16 strings without any conversion of the code units.
 * The array functions handle each element through make() and read() and release its local
 * reference at once, so long arrays do not fill the local frame.
 */
#include "JavaText.h"

namespace kovtest {

jstring JavaText::make(JNIEnv* env, std::u16string_view text) {
    static_assert(sizeof(jchar) == sizeof(char16_t), "jchar is a UTF-16 code unit");
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
}

JavaText::Text JavaText::read(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return std::nullopt;
    }
    // Counted in code units, not characters: U+1F600 counts as 2.
    const jsize length = env->GetStringLength(text);
    std::u16string result(static_cast<std::size_t>(length), u'\0');
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(result.data()));
    return result;
}

JavaText::TextArray JavaText::readArray(JNIEnv* env, jobjectArray array) {
    if (array == nullptr) {
        return std::nullopt;
    }
    std::vector<Text> texts;
    const jsize length = env->GetArrayLength(array);
    for (jsize i = 0; i < length; ++i) {
        auto element = static_cast<jstring>(env->GetObjectArrayElement(array, i));
        texts.push_back(read(env, element));
        env->DeleteLocalRef(element);
    }
    return texts;
}

std::string JavaText::readAscii(JNIEnv* env, jstring text) {
    const Text wide = read(env, text);
    // Each code unit is narrowed to one char, which keeps ASCII only. A null string gives an empty
    // one.
    return wide ? std::string(wide->begin(), wide->end()) : std::string();
}

jobjectArray JavaText::makeArray(JNIEnv* env, const std::vector<Text>& texts) {
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    // If the array could not be made, the loop is skipped and null is returned with the Java
    // exception pending. Entries without text need no call, since the array starts out filled with
    // null.
    for (std::size_t i = 0; array != nullptr && i < texts.size(); ++i) {
        if (!texts[i]) {
            continue;
        }
        jstring element = make(env, *texts[i]);
        env->SetObjectArrayElement(array, static_cast<jsize>(i), element);
        env->DeleteLocalRef(element);
    }
    return array;
}

}  // namespace kovtest
