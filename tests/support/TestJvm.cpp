/*
 * Creates the test process's JVM, collects what it prints and loads native libraries into it. The
 * constructor registers collectOutput() as the JVM's vfprintf hook; it appends to a shared buffer
 * that takeOutput() empties. withoutJniChecks() only sets a flag that the constructor reads once,
 * so it has no effect after the first instance(). When creation fails vm_ is null, env() then
 * returns null and loadLibrary() returns an error text.
 */
#include "TestJvm.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <unicode/unistr.h>

#include "JavaText.h"
#include "PendingJavaException.h"

namespace kovtest {

namespace {

// The mutex guards text, which JVM threads append to while a test thread may be taking it.
struct JvmOutput {
    std::mutex mutex;
    std::string text;
};

// Never destroyed: JVM threads may still print while the process ends.
JvmOutput& jvmOutput() {
    static JvmOutput* output = new JvmOutput;
    return *output;
}

// The JVM's printf, which it calls from any of its threads.
__attribute__((format(printf, 2, 0))) jint JNICALL collectOutput(FILE* stream, const char* format,
                                                                  va_list arguments) {
    // Formatting uses up a va_list, and arguments is needed again for the second pass, so the
    // length is measured on a copy.
    va_list measuring;
    va_copy(measuring, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, measuring);
    va_end(measuring);
    if (length < 0) {
        return length;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    // The size passed includes the terminating null, which lands in the string's own terminator:
    // "%d" with 42 measures 2 and writes at most 3 bytes.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    std::fputs(text.c_str(), stream);
    std::lock_guard<std::mutex> lock(jvmOutput().mutex);
    jvmOutput().text += text;
    return length;
}

// A path is UTF-8, which NewStringUTF would read as modified UTF-8.
std::u16string fromUTF8(const std::string& text) {
    const icu::UnicodeString wide = icu::UnicodeString::fromUTF8(text);
    // The length is passed along because ICU's buffer need not end in a null.
    return std::u16string(wide.getBuffer(), static_cast<std::size_t>(wide.length()));
}

bool& jniChecked() {
    static bool checked = true;
    return checked;
}

}  // namespace

void TestJvm::withoutJniChecks() { jniChecked() = false; }

TestJvm& TestJvm::instance() {
    static TestJvm jvm;
    return jvm;
}

const char* TestJvm::classPath() { return KOV_TEST_JAVA_CLASS_PATH; }

TestJvm::TestJvm() {
    // The options hold bare pointers into these strings, so the strings have to live until
    // JNI_CreateJavaVM returns.
    const std::string classPathOption = std::string("-Djava.class.path=") + classPath();
    const std::string libraryPathOption = std::string("-Djava.library.path=") + KOV_TEST_JAVA_LIBRARY_PATH;
    // Benchmarks of large documents ask for a larger heap.
    const char* const heap = std::getenv("KOV_TEST_JVM_HEAP");
    // KOV_TEST_JVM_HEAP holds only the size: "2g" gives -Xmx2g, and an unset variable gives
    // -Xmx128m.
    const std::string heapOption = std::string("-Xmx") + (heap != nullptr ? heap : "128m");
    std::vector<JavaVMOption> options = {
        {const_cast<char*>(classPathOption.c_str()), nullptr},
        {const_cast<char*>(libraryPathOption.c_str()), nullptr},
        // Signals stay the test program's; a small serial heap keeps parallel
        // test processes light.
        {const_cast<char*>("-Xrs"), nullptr},
        {const_cast<char*>(heapOption.c_str()), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&collectOutput)},
    };
    if (jniChecked()) {
        options.push_back({const_cast<char*>("-Xcheck:jni"), nullptr});
    }
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // An option the JVM does not know makes creation fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    const jint result = JNI_CreateJavaVM(&vm_, reinterpret_cast<void**>(&env), &args);
    if (result != JNI_OK) {
        // env() goes by this null to tell that there is no JVM.
        vm_ = nullptr;
        creationError_ = "JNI_CreateJavaVM failed with " + std::to_string(result);
    }
}

std::string TestJvm::takeOutput() const {
    std::lock_guard<std::mutex> lock(jvmOutput().mutex);
    std::string text;
    // Swapping under the lock hands over the text and empties the buffer in one step, so output
    // printed meanwhile is neither lost nor returned twice.
    text.swap(jvmOutput().text);
    return text;
}

JNIEnv* TestJvm::env() const {
    JNIEnv* env = nullptr;
    // GetEnv does not attach the thread; for a detached one it returns an error, which becomes
    // null here.
    if (vm_ == nullptr || vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK) {
        return nullptr;
    }
    return env;
}

std::string TestJvm::loadLibrary(const std::string& path) const {
    JNIEnv* jni = env();
    if (jni == nullptr) {
        return "the calling thread is not attached to the JVM";
    }
    jclass loader = jni->FindClass("com/norvak/kov/nat/test/NativeLibraries");
    // Each step runs only if the one before gave a result, because a failed step leaves an
    // exception pending and further JNI calls would be illegal.
    jmethodID load = loader != nullptr ? jni->GetStaticMethodID(loader, "load", "(Ljava/lang/String;)V") : nullptr;
    jstring javaPath = load != nullptr ? JavaText::make(jni, fromUTF8(path)) : nullptr;
    if (javaPath != nullptr) {
        jni->CallStaticVoidMethod(loader, load, javaPath);
    }
    std::string error;
    // Covers the lookups, the string and load itself, and clears the exception before the method
    // returns. The other branch catches a null path with nothing pending, so an empty text still
    // means success.
    if (auto thrown = PendingJavaException::take(jni)) {
        error = thrown->describe();
    } else if (javaPath == nullptr) {
        error = "NativeLibraries.load could not be called";
    }
    jni->DeleteLocalRef(javaPath);
    jni->DeleteLocalRef(loader);
    return error;
}

}  // namespace kovtest
