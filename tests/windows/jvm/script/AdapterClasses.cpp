// The adapter's Java classes that the natives name, in miniature: the
// logger, the native exception, the plug-in with its natives, and the two
// utilities' classes.
#include <atomic>

#include "AdapterClasses.h"
#include "NativeLibraries.h"
#include "StandinVM.h"
#include "Transcript.h"

namespace kovjvm {

namespace {

std::atomic<int> lowestLoggable{1};

const char* const TEXT = "Ljava/lang/String;";

std::string signature(int texts, const char* tail) {
    std::string result = "(";
    for (int i = 0; i < texts; ++i) {
        result += TEXT;
    }
    return result + tail;
}

// A record of the script's thread goes to the transcript; the records of
// other threads (the event poll's, whose number depends on timing) do not.
MethodBody record(const std::string& method) {
    return [method](JavaThread& thread, const ObjectPtr&, const Arguments& arguments, Value&) {
        if (thread.name() != Transcript::scriptThread()) {
            return;
        }
        std::string text = "log " + method;
        for (const Value& argument : arguments) {
            const auto* array = dynamic_cast<const JavaArray*>(argument.object.get());
            if (array == nullptr) {
                text += " " + Transcript::text(argument.object);
                continue;
            }
            text += " [";
            for (std::size_t i = 0; i < array->elements.size(); ++i) {
                text += (i > 0 ? ", " : "") + Transcript::text(array->elements[i]);
            }
            text += "]";
        }
        Transcript::line(text);
    };
}

void defineLogger(StandinVM& vm) {
    JavaClass& logger = vm.define("com/norvak/kov/nat/utils/KOVNativeLogger", "java/lang/Object");
    logger.method("<init>", "()V", [](JavaThread&, const ObjectPtr&, const Arguments&, Value&) {});
    logger.method("isLoggable", "(I)Z", [](JavaThread&, const ObjectPtr&, const Arguments& a, Value& r) {
        r.primitive.z = a[0].primitive.i >= lowestLoggable.load() ? JNI_TRUE : JNI_FALSE;
    });
    for (const char* method : {"entering", "exiting"}) {
        logger.method(method, signature(2, ")V"), record(method));
    }
    for (const char* method : {"fine", "finer", "finest"}) {
        logger.method(method, signature(3, ")V"), record(method));
    }
    for (const char* method : {"config", "info", "warning", "severe"}) {
        logger.method(method, signature(5, "[Ljava/lang/String;)V"), record(method));
    }
}

// A setter keeps the value under the field's name and its own call.
MethodBody setter(const std::string& name, const std::string& field) {
    return [name, field](JavaThread&, const ObjectPtr& self, const Arguments& a, Value&) {
        self->fields[field] = a[0];
        static_cast<JavaThrowable&>(*self).calls.push_back(name);
    };
}

void defineNativeException(StandinVM& vm) {
    JavaClass& type = vm.define("com/norvak/kov/nat/utils/KOVJNINativeException", "java/lang/Exception");
    const JavaClass& exception = vm.classNamed("java/lang/Exception");
    for (const char* constructor : {"(Ljava/lang/String;Ljava/lang/Throwable;)V", "(Ljava/lang/String;)V"}) {
        type.method("<init>", constructor, exception.findMethod("<init>", constructor, false)->body);
    }
    const char* const setters[][3] = {
        {"setRC", "(I)V", "rc"},
        {"setClassName", "(Ljava/lang/String;)V", "className"},
        {"setMethodName", "(Ljava/lang/String;)V", "methodName"},
        {"setFileName", "(Ljava/lang/String;)V", "fileName"},
        {"setLineNumber", "(I)V", "lineNumber"},
        {"setKOVMessagePackage", "(Ljava/lang/String;)V", "messagePackage"},
        {"setKOVMessageClass", "(Ljava/lang/String;)V", "messageClass"},
        {"setKOVMessageFillIns", "([Ljava/lang/String;)V", "fillIns"},
        {"setKOVMessageId", "(Ljava/lang/String;)V", "messageId"},
    };
    for (const auto& entry : setters) {
        type.method(entry[0], entry[1], setter(entry[0], entry[2]));
    }
}

void defineNatives(JavaClass& type, const char* const (*natives)[2], std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        type.method(natives[i][0], natives[i][1], nativeMethod(type, natives[i][0], natives[i][1]));
    }
}

void definePlugin(StandinVM& vm) {
    JavaClass& plugin = vm.define("com/norvak/kov/nat/plugin/KOVNativePlugin", "java/lang/Object");
    plugin.field("ivLogger", "Lcom/norvak/kov/nat/utils/KOVNativeLogger;");
    static const char* const natives[][2] = {
        {"initNativePluginN", "(Ljava/lang/String;Ljava/lang/String;)I"},
        {"terminateNativePluginN", "()I"},
        {"invokeNativePluginN", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"},
        {"initEventPublisherN", "()V"},
        {"terminateEventPublisherN", "()V"},
        {"getEventN", "()Ljava/lang/String;"},
    };
    defineNatives(plugin, natives, sizeof natives / sizeof natives[0]);
}

void defineUtilities(StandinVM& vm) {
    JavaClass& validator = vm.define("com/norvak/kov/utils/winauth/KOVUtilsWinUserValidator", "java/lang/Object");
    static const char* const validatorNatives[][2] = {
        {"validateUser", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)I"},
        {"getLastError", "()I"},
    };
    defineNatives(validator, validatorNatives, 2);
    JavaClass& wqd = vm.define("com/norvak/kestrin/svc/dirhub/WQD", "java/lang/Object");
    static const char* const wqdNatives[][2] = {{"getProgramFiles", "()Ljava/lang/String;"}};
    defineNatives(wqd, wqdNatives, 1);
}

}  // namespace

void setLowestLoggableLevel(int level) { lowestLoggable.store(level); }

void defineAdapterClasses(StandinVM& vm) {
    defineLogger(vm);
    defineNativeException(vm);
    definePlugin(vm);
    defineUtilities(vm);
}

}  // namespace kovjvm
