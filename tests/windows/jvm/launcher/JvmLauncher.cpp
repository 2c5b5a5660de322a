// Starts a Java virtual machine from its home as the service host does, and
// runs a main class in it, outside any service:
//   kovjvmlaunch JAVA-HOME [--path DIR]... [--hooks] [--ignore-unrecognized] [OPTION]... MAIN-CLASS [ARGUMENT]...
// The Java home's bin folder, where a runtime keeps the libraries its
// virtual machine library imports, goes on PATH first; --path appends a
// further folder (as the host appends its install root's folders); --hooks
// installs exit and abort hooks that print their call; --ignore-unrecognized
// sets the flag of that name in the arguments. Every other word before the main class is a virtual machine option.
// The exit status is 0 when main returned, 1 when it threw, 2 when the
// virtual machine could not be made or the class or method is missing.
#include <jni.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KOVSvcPaths.h"

namespace {

typedef jint(JNICALL* CreateJavaVM)(JavaVM** vm, void** environment, void* arguments);

void JNICALL exitHook(jint code) {
    std::printf("exit hook %d\n", static_cast<int>(code));
    std::fflush(stdout);
}

void JNICALL abortHook() {
    std::printf("abort hook\n");
    std::fflush(stdout);
}

void appendToPath(const std::string& folder) {
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    std::string value(size, '\0');
    const DWORD length = size > 0 ? GetEnvironmentVariableA("PATH", &value[0], size) : 0;
    value.resize(length);
    SetEnvironmentVariableA("PATH", (value + PATH_LIST_SEPARATOR + folder).c_str());
}

CreateJavaVM loadCreateEntry(const std::string& javaHome) {
    const std::string path = jvmLibraryPath(javaHome);
    HMODULE library = LoadLibraryA(path.c_str());
    if (library == nullptr) {
        std::fprintf(stderr, "kovjvmlaunch: cannot load %s (Windows error %lu)\n", path.c_str(),
                     static_cast<unsigned long>(GetLastError()));
        return nullptr;
    }
    return reinterpret_cast<CreateJavaVM>(reinterpret_cast<void (*)(void)>(GetProcAddress(library, "JNI_CreateJavaVM")));
}

int runMain(JNIEnv* env, const std::string& mainClass, const std::vector<std::string>& arguments) {
    jclass type = env->FindClass(mainClass.c_str());
    jmethodID main = type != nullptr ? env->GetStaticMethodID(type, "main", "([Ljava/lang/String;)V") : nullptr;
    if (main == nullptr) {
        env->ExceptionDescribe();
        return 2;
    }
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(arguments.size()), env->FindClass("java/lang/String"),
                                             nullptr);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        env->SetObjectArrayElement(array, static_cast<jsize>(i), env->NewStringUTF(arguments[i].c_str()));
    }
    env->CallStaticVoidMethod(type, main, array);
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: kovjvmlaunch JAVA-HOME [--path DIR]... [--hooks] [--ignore-unrecognized] [OPTION]... "
                     "MAIN-CLASS [ARG]...\n");
        return 2;
    }
    appendToPath(std::string(argv[1]) + "/bin");
    std::vector<std::string> options;
    int i = 2;
    bool hooks = false;
    bool ignoreUnrecognized = false;
    for (; i < argc - 1 && argv[i][0] == '-'; ++i) {
        const std::string word = argv[i];
        if (word == "--path" && i + 1 < argc) {
            appendToPath(argv[++i]);
        } else if (word == "--hooks") {
            hooks = true;
        } else if (word == "--ignore-unrecognized") {
            ignoreUnrecognized = true;
        } else {
            options.push_back(word);
        }
    }
    std::vector<JavaVMOption> vmOptions;
    for (const std::string& option : options) {
        vmOptions.push_back({const_cast<char*>(option.c_str()), nullptr});
    }
    if (hooks) {
        vmOptions.push_back({const_cast<char*>("exit"), reinterpret_cast<void*>(&exitHook)});
        vmOptions.push_back({const_cast<char*>("abort"), reinterpret_cast<void*>(&abortHook)});
    }
    JavaVMInitArgs arguments{JNI_VERSION_1_4, static_cast<jint>(vmOptions.size()), vmOptions.data(),
                             static_cast<jboolean>(ignoreUnrecognized ? JNI_TRUE : JNI_FALSE)};
    const CreateJavaVM create = loadCreateEntry(argv[1]);
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    const jint created = create != nullptr ? create(&vm, reinterpret_cast<void**>(&env), &arguments) : JNI_ERR;
    if (created != JNI_OK) {
        std::fprintf(stderr, "kovjvmlaunch: JNI_CreateJavaVM answered %d\n", static_cast<int>(created));
        return 2;
    }
    const int status = runMain(env, argv[i], std::vector<std::string>(argv + i + 1, argv + argc));
    vm->DestroyJavaVM();
    return status;
}
