/*
 * Registers a class's methods and fields and finds them again by name and signature, starting at
 * the class itself and moving up the superclass chain. Descriptors are reduced to one letter per
 * argument, so a caller can tell how to read each argument without parsing types. Members are held
 * through unique_ptr, so the pointers a lookup returns stay valid when later registrations make
 * the vectors grow.
 */
#include "JavaObjects.h"

#include <algorithm>

namespace kovjvm {

namespace {

// The kinds of a method descriptor's argument list, '(' to ')'.
std::string kindsOf(const std::string& signature) {
    std::string kinds;
    std::size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        const char start = signature[i];
        while (signature[i] == '[') {
            ++i;
        }
        if (signature[i] == 'L') {
            i = signature.find(';', i);
        }
        kinds += start == '[' ? 'L' : start;
        ++i;
    }
    return kinds;
}

}  // namespace

std::string JavaMethod::argumentKinds() const { return kindsOf(signature); }

char JavaMethod::resultKind() const {
    // "()[I" answers 'L', since an array is a reference; a class result starts with 'L' already.
    const char kind = signature[signature.find(')') + 1];
    return kind == '[' ? 'L' : kind;
}

JavaClass::JavaClass(std::string name, const JavaClass* super, ObjectKind kind)
    : className(std::move(name)), superClass(super), objectKind(kind) {}

JavaClass& JavaClass::method(const std::string& name, const std::string& signature, MethodBody body) {
    methods.push_back(std::make_unique<JavaMethod>(JavaMethod{name, signature, false, std::move(body), this}));
    return *this;
}

JavaClass& JavaClass::staticMethod(const std::string& name, const std::string& signature, MethodBody body) {
    methods.push_back(std::make_unique<JavaMethod>(JavaMethod{name, signature, true, std::move(body), this}));
    return *this;
}

JavaClass& JavaClass::field(const std::string& name, const std::string& signature) {
    fields.push_back(std::make_unique<JavaField>(JavaField{name, signature, this}));
    return *this;
}

std::string JavaClass::javaName() const {
    std::string dotted = className;
    std::replace(dotted.begin(), dotted.end(), '/', '.');
    return dotted;
}

bool JavaClass::isSubclassOf(const JavaClass* other) const {
    for (const JavaClass* c = this; c != nullptr; c = c->superClass) {
        if (c == other) {
            return true;
        }
    }
    return false;
}

const JavaMethod* JavaClass::findMethod(const std::string& name, const std::string& signature, bool isStatic) const {
    // The nearest class wins, so an overriding method is found before the one it overrides.
    for (const JavaClass* c = this; c != nullptr; c = c->superClass) {
        for (const auto& m : c->methods) {
            if (m->name == name && m->signature == signature && m->isStatic == isStatic) {
                return m.get();
            }
        }
        // Constructors and static methods are not inherited.
        if (name == "<init>" || isStatic) {
            break;
        }
    }
    return nullptr;
}

const JavaField* JavaClass::findField(const std::string& name, const std::string& signature) const {
    for (const JavaClass* c = this; c != nullptr; c = c->superClass) {
        for (const auto& f : c->fields) {
            if (f->name == name && f->signature == signature) {
                return f.get();
            }
        }
    }
    return nullptr;
}

ObjectPtr JavaClass::instantiate() const {
    // A subclass may itself be registered as Plain, so the whole chain decides. Code that casts a
    // throwable to JavaThrowable depends on this choice.
    for (const JavaClass* c = this; c != nullptr; c = c->superClass) {
        if (c->objectKind == ObjectKind::Throwable) {
            return std::make_shared<JavaThrowable>(this);
        }
    }
    return std::make_shared<JavaObject>(this);
}

}  // namespace kovjvm
