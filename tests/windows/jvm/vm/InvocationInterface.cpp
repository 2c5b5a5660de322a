// The invocation interface: the library's three exports and the JavaVM's
// functions, with the options a virtual machine takes.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "RecordFile.h"
#include "StandinPlatform.h"
#include "StandinSettings.h"
#include "StandinVM.h"

namespace kovjvm {

namespace {

bool supported(jint version) {
    switch (version) {
        case JNI_VERSION_1_2:
        case JNI_VERSION_1_4:
        case JNI_VERSION_1_6:
        case JNI_VERSION_1_8:
        case JNI_VERSION_9:
        case JNI_VERSION_10: return true;
        default: return false;
    }
}

// The -X options a virtual machine of this kind knows, by their fixed start.
bool knownXOption(const std::string& option) {
    static const char* const known[] = {"-Xmx", "-Xms", "-Xss", "-Xrs", "-Xint", "-Xcheck:jni", "-Xbatch",
                                        "-Xverify:", "-Xlog", "-Xshare:"};
    for (const char* start : known) {
        if (option.compare(0, std::strlen(start), start) == 0) {
            return true;
        }
    }
    return false;
}

void recordOptions(const JavaVMInitArgs& arguments) {
    RecordFile::write("jni-version", std::to_string(arguments.version));
    RecordFile::write("option-count", std::to_string(arguments.nOptions));
    for (jint i = 0; i < arguments.nOptions; ++i) {
        const JavaVMOption& option = arguments.options[i];
        RecordFile::write("option", std::string(option.optionString != nullptr ? option.optionString : "(null)") +
                                        (option.extraInfo != nullptr ? " (extra info)" : ""));
    }
    RecordFile::write("ignore-unrecognized", arguments.ignoreUnrecognized ? "true" : "false");
    RecordFile::write("path", currentPath());
}

// Takes the options as a virtual machine does; false, told on the standard
// error stream, for an option it refuses.
bool takeOptions(StandinVM& vm, const JavaVMInitArgs& arguments) {
    ExitHook exitHook = nullptr;
    AbortHook abortHook = nullptr;
    for (jint i = 0; i < arguments.nOptions; ++i) {
        const JavaVMOption& option = arguments.options[i];
        const std::string text = option.optionString != nullptr ? option.optionString : "";
        if (text.compare(0, 2, "-D") == 0) {
            const std::size_t equals = text.find('=');
            vm.setProperty(text.substr(2, equals == std::string::npos ? std::string::npos : equals - 2),
                           equals == std::string::npos ? "" : text.substr(equals + 1));
        } else if (text == "exit") {
            exitHook = reinterpret_cast<ExitHook>(option.extraInfo);
        } else if (text == "abort") {
            abortHook = reinterpret_cast<AbortHook>(option.extraInfo);
        } else if (text == "vfprintf" || knownXOption(text) || text.compare(0, 8, "-verbose") == 0) {
            continue;
        } else if (!arguments.ignoreUnrecognized || text.compare(0, 2, "-X") != 0) {
            std::fprintf(stderr, "Unrecognized option: %s\nError: Could not create the Java Virtual Machine.\n",
                         text.c_str());
            RecordFile::write("refused-option", text);
            return false;
        }
    }
    vm.setHooks(exitHook, abortHook);
    return true;
}

jint JNICALL destroyJavaVM(JavaVM*) {
    RecordFile::write("destroyed", "true");
    StandinVM::instance().markDestroyed();
    return JNI_OK;
}

jint attach(void** environment, void* arguments, bool daemon) {
    StandinVM& vm = StandinVM::instance();
    const auto* attachArguments = static_cast<const JavaVMAttachArgs*>(arguments);
    if (attachArguments != nullptr && !supported(attachArguments->version)) {
        return JNI_EVERSION;
    }
    const std::string name = attachArguments != nullptr && attachArguments->name != nullptr
                                 ? attachArguments->name
                                 : "Thread-attached";
    *environment = vm.attach(name, daemon).environment();
    return JNI_OK;
}

jint JNICALL attachCurrentThread(JavaVM*, void** environment, void* arguments) {
    return attach(environment, arguments, false);
}

jint JNICALL attachCurrentThreadAsDaemon(JavaVM*, void** environment, void* arguments) {
    return attach(environment, arguments, true);
}

jint JNICALL detachCurrentThread(JavaVM*) {
    StandinVM::instance().detach();
    return JNI_OK;
}

jint JNICALL getEnv(JavaVM*, void** environment, jint version) {
    *environment = nullptr;
    if (!supported(version)) {
        return JNI_EVERSION;
    }
    JavaThread* thread = JavaThread::current();
    if (thread == nullptr) {
        return JNI_EDETACHED;
    }
    *environment = thread->environment();
    return JNI_OK;
}

}  // namespace

const JNIInvokeInterface_* invokeInterface() {
    static const JNIInvokeInterface_ table = {nullptr,
                                              nullptr,
                                              nullptr,
                                              destroyJavaVM,
                                              attachCurrentThread,
                                              detachCurrentThread,
                                              getEnv,
                                              attachCurrentThreadAsDaemon};
    return &table;
}

}  // namespace kovjvm

using namespace kovjvm;

extern "C" JNIEXPORT jint JNICALL JNI_CreateJavaVM(JavaVM** pvm, void** penv, void* args) {
    const StandinSettings& settings = StandinSettings::instance();
    RecordFile::open(settings.get("record", settings.folder() + fileSeparator() + "record.txt"));
    const auto& arguments = *static_cast<const JavaVMInitArgs*>(args);
    recordOptions(arguments);
    StandinVM& vm = StandinVM::instance();
    jint result = JNI_OK;
    const std::string configured = settings.get("create-result");
    if (vm.created()) {
        result = JNI_EEXIST;
    } else if (!supported(arguments.version)) {
        result = JNI_EVERSION;
    } else if (!configured.empty()) {
        result = static_cast<jint>(std::atoi(configured.c_str()));
    } else if (!takeOptions(vm, arguments)) {
        result = JNI_ERR;
    }
    RecordFile::write("create-result", std::to_string(result));
    if (result != JNI_OK) {
        return result;
    }
    vm.markCreated();
    *pvm = vm.javaVM();
    *penv = vm.attach("main", false).environment();
    return JNI_OK;
}

extern "C" JNIEXPORT jint JNICALL JNI_GetCreatedJavaVMs(JavaVM** vms, jsize size, jsize* count) {
    StandinVM& vm = StandinVM::instance();
    *count = vm.created() ? 1 : 0;
    if (vm.created() && size > 0) {
        vms[0] = vm.javaVM();
    }
    return JNI_OK;
}

extern "C" JNIEXPORT jint JNICALL JNI_GetDefaultJavaVMInitArgs(void* args) {
    auto* arguments = static_cast<JavaVMInitArgs*>(args);
    return supported(arguments->version) ? JNI_OK : JNI_EVERSION;
}
