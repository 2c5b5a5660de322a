// The classes of java.lang that the natives and the service host meet.
#include <cstdint>
#include <sstream>

#include "JavaCalls.h"
#include "StandinVM.h"

namespace kovjvm {

void defineAdapterClasses(StandinVM& vm);
void defineMainClasses(StandinVM& vm);

namespace {

const char* const THROWABLES[][2] = {
    {"java/lang/Exception", "java/lang/Throwable"},
    {"java/lang/RuntimeException", "java/lang/Exception"},
    {"java/lang/IllegalStateException", "java/lang/RuntimeException"},
    {"java/lang/IllegalArgumentException", "java/lang/RuntimeException"},
    {"java/lang/NullPointerException", "java/lang/RuntimeException"},
    {"java/lang/IndexOutOfBoundsException", "java/lang/RuntimeException"},
    {"java/lang/ArrayIndexOutOfBoundsException", "java/lang/IndexOutOfBoundsException"},
    {"java/lang/StringIndexOutOfBoundsException", "java/lang/IndexOutOfBoundsException"},
    {"java/lang/ArrayStoreException", "java/lang/RuntimeException"},
    {"java/lang/NegativeArraySizeException", "java/lang/RuntimeException"},
    {"java/lang/Error", "java/lang/Throwable"},
    {"java/lang/LinkageError", "java/lang/Error"},
    {"java/lang/NoClassDefFoundError", "java/lang/LinkageError"},
    {"java/lang/UnsatisfiedLinkError", "java/lang/LinkageError"},
    {"java/lang/IncompatibleClassChangeError", "java/lang/LinkageError"},
    {"java/lang/NoSuchMethodError", "java/lang/IncompatibleClassChangeError"},
    {"java/lang/NoSuchFieldError", "java/lang/IncompatibleClassChangeError"},
};

void nothing(JavaThread&, const ObjectPtr&, const Arguments&, Value&) {}

JavaThrowable& throwable(const ObjectPtr& self) { return static_cast<JavaThrowable&>(*self); }

// Every throwable class has the constructors of java.lang.Throwable.
void addThrowableConstructors(JavaClass& type) {
    type.method("<init>", "()V", nothing)
        .method("<init>", "(Ljava/lang/String;)V",
                [](JavaThread&, const ObjectPtr& self, const Arguments& a, Value&) {
                    throwable(self).message = a[0].object;
                })
        .method("<init>", "(Ljava/lang/String;Ljava/lang/Throwable;)V",
                [](JavaThread&, const ObjectPtr& self, const Arguments& a, Value&) {
                    throwable(self).message = a[0].object;
                    throwable(self).cause = a[1].object;
                });
}

void defineThrowable(StandinVM& vm) {
    JavaClass& type = vm.define("java/lang/Throwable", "java/lang/Object", ObjectKind::Throwable);
    addThrowableConstructors(type);
    type.method("getMessage", "()Ljava/lang/String;",
                [](JavaThread&, const ObjectPtr& self, const Arguments&, Value& r) {
                    r.object = throwable(self).message;
                })
        .method("getCause", "()Ljava/lang/Throwable;",
                [](JavaThread&, const ObjectPtr& self, const Arguments&, Value& r) { r.object = throwable(self).cause; })
        .method("toString", "()Ljava/lang/String;",
                [&vm](JavaThread&, const ObjectPtr& self, const Arguments&, Value& r) {
                    const std::string text = describe(self);
                    r.object = vm.newString(std::u16string(text.begin(), text.end()));
                });
    for (const auto& entry : THROWABLES) {
        addThrowableConstructors(vm.define(entry[0], entry[1]));
    }
}

// What java.lang.Object's toString gives: the class and an identity; every
// class that overrides it (Throwable) answers through the call's dispatch.
void defineObject(StandinVM& vm) {
    vm.define("java/lang/Object", "")
        .method("toString", "()Ljava/lang/String;", [&vm](JavaThread&, const ObjectPtr& self, const Arguments&, Value& r) {
            std::ostringstream text;
            text << self->type->javaName() << '@' << std::hex << reinterpret_cast<std::uintptr_t>(self.get());
            const std::string identity = text.str();
            r.object = vm.newString(std::u16string(identity.begin(), identity.end()));
        });
}

void defineSystem(StandinVM& vm) {
    vm.define("java/lang/System", "java/lang/Object")
        .staticMethod("exit", "(I)V",
                      [&vm](JavaThread&, const ObjectPtr&, const Arguments& a, Value&) { vm.exit(a[0].primitive.i); });
}

}  // namespace

void defineClasses(StandinVM& vm) {
    defineObject(vm);
    vm.define("java/lang/Class", "java/lang/Object", ObjectKind::Class);
    vm.define("java/lang/String", "java/lang/Object", ObjectKind::String);
    vm.define("[Ljava/lang/Object;", "java/lang/Object", ObjectKind::Array);
    defineThrowable(vm);
    defineSystem(vm);
    defineAdapterClasses(vm);
    defineMainClasses(vm);
}

}  // namespace kovjvm
