#include "JavaCalls.h"

#include "ModifiedUtf8.h"
#include "StandinVM.h"

namespace kovjvm {

const JavaClass& classOf(JavaThread& thread, jclass type) {
    ObjectPtr object = thread.resolve(type);
    const auto* mirror = dynamic_cast<const JavaClassObject*>(object.get());
    if (mirror == nullptr) {
        StandinVM::instance().fail("a class argument that is no java.lang.Class");
    }
    return *mirror->described;
}

const JavaMethod& methodOf(jmethodID method, char resultKind, bool isStatic) {
    if (method == nullptr) {
        StandinVM::instance().fail("a call with a null method id");
    }
    const auto& found = *reinterpret_cast<const JavaMethod*>(method);
    const char kind = found.resultKind();
    if (found.isStatic != isStatic || (found.name != "<init>" && kind != resultKind)) {
        StandinVM::instance().fail("method " + found.owner->javaName() + "." + found.name + found.signature +
                                   " called through a Call function of another kind");
    }
    return found;
}

Arguments argumentsFromList(JavaThread& thread, const JavaMethod& method, va_list list) {
    Arguments arguments;
    for (char kind : method.argumentKinds()) {
        Value value;
        switch (kind) {
            case 'J': value.primitive.j = va_arg(list, jlong); break;
            case 'F': value.primitive.f = static_cast<jfloat>(va_arg(list, double)); break;
            case 'D': value.primitive.d = va_arg(list, double); break;
            case 'L': value.object = thread.resolve(va_arg(list, jobject)); break;
            case 'Z': value.primitive.z = static_cast<jboolean>(va_arg(list, int)); break;
            default: value.primitive.i = static_cast<jint>(va_arg(list, int)); break;
        }
        arguments.push_back(value);
    }
    return arguments;
}

Arguments argumentsFromArray(JavaThread& thread, const JavaMethod& method, const jvalue* values) {
    Arguments arguments;
    const std::string kinds = method.argumentKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        Value value;
        if (kinds[i] == 'L') {
            value.object = thread.resolve(values[i].l);
        } else {
            value.primitive = values[i];
        }
        arguments.push_back(value);
    }
    return arguments;
}

Value invoke(JavaThread& thread, const JavaMethod& method, const ObjectPtr& self, const Arguments& arguments) {
    Value result;
    method.body(thread, self, arguments, result);
    return result;
}

Value invokeVirtual(JavaThread& thread, const JavaMethod& method, const ObjectPtr& self, const Arguments& arguments) {
    const JavaMethod* own = self->type->findMethod(method.name, method.signature, false);
    return invoke(thread, own != nullptr ? *own : method, self, arguments);
}

std::string textOf(const ObjectPtr& string) {
    const auto* text = dynamic_cast<const JavaString*>(string.get());
    return text != nullptr ? toUtf8(text->text) : std::string("null");
}

std::string describe(const ObjectPtr& throwable) {
    const auto& held = static_cast<const JavaThrowable&>(*throwable);
    return held.type->javaName() + (held.message ? ": " + textOf(held.message) : std::string());
}

}  // namespace kovjvm
