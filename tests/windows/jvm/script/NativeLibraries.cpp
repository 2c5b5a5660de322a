#include "NativeLibraries.h"

#include <fstream>
#include <mutex>
#include <vector>

#include "NativeCall.h"
#include "RecordFile.h"
#include "StandinPlatform.h"
#include "StandinVM.h"

namespace kovjvm {

namespace {

std::mutex lock;
std::vector<void*> loaded;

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
        if (void* onLoad = libraryEntry(library, "JNI_OnLoad")) {
            const auto version = static_cast<jint>(static_cast<std::uint32_t>(
                callNativeEntry(onLoad, {StandinVM::instance().javaVM(), nullptr}, "JNI_OnLoad of " + path)));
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
    const char kind = shape.resultKind();
    return [&type, method, signature, kind](JavaThread& thread, const ObjectPtr& self, const Arguments& arguments,
                                            Value& result) {
        void* entry = NativeLibraries::find(thread, type, method, signature);
        if (entry == nullptr) {
            return;
        }
        NativeFrame frame(thread);
        std::vector<void*> values{thread.environment(), thread.newLocal(self)};
        for (const Value& argument : arguments) {
            values.push_back(thread.newLocal(argument.object));
        }
        const std::uintptr_t answer = callNativeEntry(entry, values, NativeLibraries::jniName(type, method));
        if (kind == 'I') {
            result.primitive.i = static_cast<jint>(static_cast<std::uint32_t>(answer));
        } else if (kind == 'L') {
            result.object = thread.resolve(reinterpret_cast<jobject>(answer));
        }
    };
}

}  // namespace kovjvm
