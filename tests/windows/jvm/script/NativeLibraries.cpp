#include "NativeLibraries.h"

#include <array>
#include <fstream>
#include <mutex>
#include <utility>
#include <vector>

#include "RecordFile.h"
#include "StandinPlatform.h"
#include "StandinVM.h"

namespace kovjvm {

namespace {

std::mutex lock;
std::vector<void*> loaded;

typedef jint(JNICALL* OnLoad)(JavaVM* vm, void* reserved);

std::vector<std::string> libraryPath() {
    std::vector<std::string> entries;
    const std::string value = StandinVM::instance().property("java.library.path");
    std::size_t start = 0;
    while (start <= value.size()) {
        const std::size_t end = value.find(pathListSeparator(), start);
        entries.push_back(value.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return entries;
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

template <typename Result, std::size_t... I>
Result callEntry(void* entry, JNIEnv* env, jobject self, const std::vector<jobject>& arguments,
                 std::index_sequence<I...>) {
    using Function = Result(JNICALL*)(JNIEnv*, jobject, decltype(static_cast<void>(I), jstring())...);
    return reinterpret_cast<Function>(entry)(env, self, static_cast<jstring>(arguments[I])...);
}

template <std::size_t Count>
void callNative(void* entry, JavaThread& thread, char kind, jobject self, const std::vector<jobject>& arguments,
                Value& result) {
    JNIEnv* env = thread.environment();
    if (kind == 'V') {
        callEntry<void>(entry, env, self, arguments, std::make_index_sequence<Count>());
    } else if (kind == 'I') {
        result.primitive.i = callEntry<jint>(entry, env, self, arguments, std::make_index_sequence<Count>());
    } else {
        result.object = thread.resolve(callEntry<jobject>(entry, env, self, arguments, std::make_index_sequence<Count>()));
    }
}

}  // namespace

bool NativeLibraries::load(JavaThread& thread, const std::string& name) {
    const std::string file = mapLibraryName(name);
    for (const std::string& entry : libraryPath()) {
        const std::string path = entry + fileSeparator() + file;
        if (entry.empty() || !exists(path)) {
            continue;
        }
        unsigned long error = 0;
        void* library = loadLibrary(path, error);
        if (library == nullptr) {
            thread.raise("java/lang/UnsatisfiedLinkError",
                         path + ": Can't load library (Windows error " + std::to_string(error) + ")");
            return false;
        }
        RecordFile::write("loaded-library", path);
        if (auto onLoad = reinterpret_cast<OnLoad>(libraryEntry(library, "JNI_OnLoad"))) {
            const jint version = onLoad(StandinVM::instance().javaVM(), nullptr);
            RecordFile::write("jni-onload", name + " " + std::to_string(version));
            if (version < JNI_VERSION_1_2 || version > JNI_VERSION_10) {
                thread.raise("java/lang/UnsatisfiedLinkError",
                             "unsupported JNI version " + std::to_string(version) + " required by " + path);
                return false;
            }
        }
        std::lock_guard<std::mutex> guard(lock);
        loaded.push_back(library);
        return true;
    }
    thread.raise("java/lang/UnsatisfiedLinkError",
                 "no " + name + " in java.library.path: " + StandinVM::instance().property("java.library.path"));
    return false;
}

std::string NativeLibraries::jniName(const JavaClass& type, const std::string& method) {
    std::string name = "Java_";
    for (char c : type.name() + "/" + method) {
        name += c == '/' ? std::string("_") : c == '_' ? std::string("_1") : std::string(1, c);
    }
    return name;
}

void* NativeLibraries::find(JavaThread& thread, const JavaClass& type, const std::string& method,
                            const std::string& signature) {
    const std::string name = jniName(type, method);
    {
        std::lock_guard<std::mutex> guard(lock);
        for (void* library : loaded) {
            if (void* entry = libraryEntry(library, name.c_str())) {
                return entry;
            }
        }
    }
    thread.raise("java/lang/UnsatisfiedLinkError", "'" + type.javaName() + "." + method + signature + "'");
    return nullptr;
}

MethodBody nativeMethod(const JavaClass& type, const std::string& method, const std::string& signature) {
    const JavaMethod shape{method, signature, false, nullptr, &type};
    const std::size_t count = shape.argumentKinds().size();
    const char kind = shape.resultKind();
    return [&type, method, signature, count, kind](JavaThread& thread, const ObjectPtr& self,
                                                  const Arguments& arguments, Value& result) {
        void* entry = NativeLibraries::find(thread, type, method, signature);
        if (entry == nullptr) {
            return;
        }
        NativeFrame frame(thread);
        std::vector<jobject> locals;
        for (const Value& argument : arguments) {
            locals.push_back(thread.newLocal(argument.object));
        }
        const jobject receiver = thread.newLocal(self);
        switch (count) {
            case 0: callNative<0>(entry, thread, kind, receiver, locals, result); break;
            case 2: callNative<2>(entry, thread, kind, receiver, locals, result); break;
            case 3: callNative<3>(entry, thread, kind, receiver, locals, result); break;
            default: StandinVM::instance().fail("no native call of " + std::to_string(count) + " arguments");
        }
    };
}

}  // namespace kovjvm
