/*
 * Moves a pending Java exception out of the JVM into plain C++ values that no longer depend on the
 * Java object. take() clears the exception before anything else, because JNI forbids most calls
 * while one is pending, and then queries the throwable through a Reader, which swallows whatever
 * the getters throw. The fields particular to KOVJNINativeException are read only when the class
 * name matches exactly. describe() works on the copied values alone and needs no JVM.
 */
#include "PendingJavaException.h"

namespace kovtest {

namespace {

// Calls on objects the test owns; a Java exception thrown by one of them is
// cleared and turns into the default result, so reading never leaves one behind.
class Reader {
public:
    // The object is borrowed and must be non-null; only the class reference made here is owned and
    // deleted with the reader.
    Reader(JNIEnv* env, jobject object) : env_(env), object_(object), class_(env->GetObjectClass(object)) {}
    ~Reader() { env_->DeleteLocalRef(class_); }
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Gives a local reference that the caller has to delete. A missing method, a throwing method
    // and a null result all come back as null.
    jobject object(const char* method, const char* signature) {
        jmethodID id = lookup(method, signature);
        jobject result = id != nullptr ? env_->CallObjectMethod(object_, id) : nullptr;
        return cleared() ? nullptr : result;
    }

    int integer(const char* method) {
        jmethodID id = lookup(method, "()I");
        const jint result = id != nullptr ? env_->CallIntMethod(object_, id) : 0;
        return cleared() ? 0 : result;
    }

    JavaText::Text text(const char* method) {
        auto result = static_cast<jstring>(object(method, "()Ljava/lang/String;"));
        JavaText::Text value = JavaText::read(env_, result);
        env_->DeleteLocalRef(result);
        return value;
    }

    JavaText::TextArray texts(const char* method) {
        auto result = static_cast<jobjectArray>(object(method, "()[Ljava/lang/String;"));
        JavaText::TextArray value = JavaText::readArray(env_, result);
        env_->DeleteLocalRef(result);
        return value;
    }

private:
    jmethodID lookup(const char* name, const char* signature) {
        jmethodID id = env_->GetMethodID(class_, name, signature);
        // A failed lookup returns null and leaves a NoSuchMethodError pending; clearing it here
        // lets the callers go by the null id alone.
        cleared();
        return id;
    }

    bool cleared() {
        if (!env_->ExceptionCheck()) {
            return false;
        }
        env_->ExceptionClear();
        return true;
    }

    JNIEnv* env_;
    jobject object_;
    jclass class_;
};

std::string classNameOf(JNIEnv* env, jobject object) {
    Reader reader(env, object);
    jobject type = reader.object("getClass", "()Ljava/lang/Class;");
    if (type == nullptr) {
        return {};
    }
    // getName belongs to java.lang.Class, so the class object needs a reader of its own. That
    // reader's destructor touches only its own class reference, so type may be deleted before it
    // ends.
    Reader typeReader(env, type);
    auto name = static_cast<jstring>(typeReader.object("getName", "()Ljava/lang/String;"));
    std::string result = JavaText::readAscii(env, name);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(type);
    return result;
}

PendingJavaException::NativeFields readNativeFields(JNIEnv* env, jthrowable thrown) {
    Reader reader(env, thrown);
    PendingJavaException::NativeFields fields;
    fields.rc = reader.integer("getRC");
    fields.className = reader.text("getClassName");
    fields.methodName = reader.text("getMethodName");
    fields.fileName = reader.text("getFileName");
    fields.lineNumber = reader.integer("getLineNumber");
    fields.messagePackage = reader.text("getKOVMessagePackage");
    fields.messageClass = reader.text("getKOVMessageClass");
    fields.fillIns = reader.texts("getKOVMessageFillIns");
    fields.messageId = reader.text("getKOVMessageId");
    // value_or returns the vector by value, so the loop keeps it alive although the optional it
    // came from is a temporary. A null array gives no rounds.
    for (const JavaText::Text& setter : reader.texts("getSetterCalls").value_or(std::vector<JavaText::Text>{})) {
        const std::u16string name = setter.value_or(u"");
        fields.setterCalls.emplace_back(name.begin(), name.end());
    }
    return fields;
}

}  // namespace

std::optional<PendingJavaException> PendingJavaException::take(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (thrown == nullptr) {
        return std::nullopt;
    }
    // The local reference in thrown stays valid after the clear, so the object can still be
    // queried.
    env->ExceptionClear();
    PendingJavaException result;
    result.className = classNameOf(env, thrown);
    Reader reader(env, thrown);
    result.message = reader.text("getMessage");
    jobject cause = reader.object("getCause", "()Ljava/lang/Throwable;");
    if (cause != nullptr) {
        result.causeClassName = classNameOf(env, cause);
        env->DeleteLocalRef(cause);
    }
    // An exact comparison: a subclass would leave native unset.
    if (result.className == "com.norvak.kov.nat.utils.KOVJNINativeException") {
        result.native = readNativeFields(env, thrown);
    }
    env->DeleteLocalRef(thrown);
    return result;
}

// With class name java.lang.Error, message "x" and cause java.lang.Exception this gives
// "java.lang.Error: x (caused by java.lang.Exception)".
std::string PendingJavaException::describe() const {
    std::string text = className.empty() ? "no exception" : className;
    if (message) {
        text += ": " + std::string(message->begin(), message->end());
    }
    if (!causeClassName.empty()) {
        text += " (caused by " + causeClassName + ")";
    }
    return text;
}

}  // namespace kovtest
