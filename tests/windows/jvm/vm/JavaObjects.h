#ifndef KOVJVM_JAVAOBJECTS_H
#define KOVJVM_JAVAOBJECTS_H

#include <jni.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The stand-in's Java heap: objects are shared by the references that the
// JNI functions hand out, classes are written in C++ with their members
// looked up by name and signature as a virtual machine does.
namespace kovjvm {

class JavaClass;
class JavaThread;
struct JavaObject;
using ObjectPtr = std::shared_ptr<JavaObject>;

// A field's or argument's value: a primitive in the union, an object beside it.
struct Value {
    jvalue primitive{};
    ObjectPtr object;
};
using Arguments = std::vector<Value>;

struct JavaObject {
    explicit JavaObject(const JavaClass* type) : type(type) {}
    virtual ~JavaObject() = default;
    const JavaClass* type;
    std::map<std::string, Value> fields;
};

struct JavaString : JavaObject {
    JavaString(const JavaClass* type, std::u16string text) : JavaObject(type), text(std::move(text)) {}
    const std::u16string text;
};

struct JavaArray : JavaObject {
    JavaArray(const JavaClass* type, const JavaClass* element, std::size_t length, const ObjectPtr& initial)
        : JavaObject(type), element(element), elements(length, initial) {}
    const JavaClass* element;
    std::vector<ObjectPtr> elements;
};

// A throwable keeps its message and cause as java.lang.Throwable does.
struct JavaThrowable : JavaObject {
    using JavaObject::JavaObject;
    ObjectPtr message;
    ObjectPtr cause;
    // The setters called on it, in order (the adapter's exception class keeps them).
    std::vector<std::string> calls;
};

// The java.lang.Class object of a class.
struct JavaClassObject : JavaObject {
    JavaClassObject(const JavaClass* type, const JavaClass* described) : JavaObject(type), described(described) {}
    const JavaClass* described;
};

// A method's body: the thread it runs on, the receiver (null for a static
// method) and the arguments; it raises a Java exception with
// JavaThread::raise and answers through the result.
using MethodBody = std::function<void(JavaThread& thread, const ObjectPtr& self, const Arguments& arguments,
                                      Value& result)>;

struct JavaMethod {
    std::string name;
    std::string signature;
    bool isStatic;
    MethodBody body;
    const JavaClass* owner;
    // The signature's argument kinds, one letter each ('L' for every reference).
    std::string argumentKinds() const;
    char resultKind() const;
};

struct JavaField {
    std::string name;
    std::string signature;
    const JavaClass* owner;
};

enum class ObjectKind { Plain, Throwable, String, Array, Class };

class JavaClass {
public:
    JavaClass(std::string name, const JavaClass* super, ObjectKind kind = ObjectKind::Plain);

    JavaClass& method(const std::string& name, const std::string& signature, MethodBody body);
    JavaClass& staticMethod(const std::string& name, const std::string& signature, MethodBody body);
    JavaClass& field(const std::string& name, const std::string& signature);

    const std::string& name() const { return className; }
    // The dotted form, as Java prints a class.
    std::string javaName() const;
    const JavaClass* super() const { return superClass; }
    ObjectKind kind() const { return objectKind; }
    bool isSubclassOf(const JavaClass* other) const;

    // Looked up here and in the superclasses; null when there is none.
    const JavaMethod* findMethod(const std::string& name, const std::string& signature, bool isStatic) const;
    const JavaField* findField(const std::string& name, const std::string& signature) const;

    // A new instance, its fields unset; the constructor is not run.
    ObjectPtr instantiate() const;
    // This class's java.lang.Class object.
    const ObjectPtr& classObject() const { return mirror; }
    void setClassObject(ObjectPtr object) { mirror = std::move(object); }

private:
    std::string className;
    const JavaClass* superClass;
    ObjectKind objectKind;
    std::vector<std::unique_ptr<JavaMethod>> methods;
    std::vector<std::unique_ptr<JavaField>> fields;
    ObjectPtr mirror;
};

}  // namespace kovjvm

#endif
