// The JNI function table: each function the system's libraries and the
// service host call, as JNI defines it; every other slot
// ends the process naming itself, so a call nobody expected fails the test.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <type_traits>
#include <utility>

#include "JavaCalls.h"
#include "ModifiedUtf8.h"
#include "RecordFile.h"
#include "StandinVM.h"

namespace kovjvm {

namespace {

#include "JniSlotNames.inc"

// The table consists of pointer-sized slots only, so its size divided by a pointer's gives their
// number.
constexpr std::size_t SLOT_COUNT = sizeof(JNINativeInterface_) / sizeof(void*);
static_assert(sizeof(SLOT_NAMES) / sizeof(SLOT_NAMES[0]) == SLOT_COUNT, "one name per slot of the table");

// A slot's caller passes nothing that tells which slot it used, so the index is compiled into a
// separate function for each one.
template <std::size_t N>
void JNICALL unexpectedSlot() {
    StandinVM::instance().fail(std::string("unexpected JNI call: ") + SLOT_NAMES[N] + " is not provided");
}

// Expands 0 to N-1 into one stub address each, so that element i reports the name of slot i.
template <std::size_t... N>
constexpr std::array<void (JNICALL*)(), sizeof...(N)> unexpectedSlots(std::index_sequence<N...>) {
    return {&unexpectedSlot<N>...};
}

JavaThread& on(JNIEnv* env) { return JavaThread::of(env); }

StandinVM& vm() { return StandinVM::instance(); }

// The pointer returned does not own the string; it is valid as long as the caller's reference or
// another owner keeps the object. A null reference fails too, since the cast then yields null.
const JavaString* stringOf(JavaThread& thread, jstring text) {
    ObjectPtr object = thread.resolve(text);
    const auto* string = dynamic_cast<const JavaString*>(object.get());
    if (string == nullptr) {
        vm().fail("a string function was given a reference that is no java.lang.String");
    }
    return string;
}

// As with stringOf, null is refused and the result lives only as long as something else holds the
// array.
JavaArray& arrayOf(JavaThread& thread, jobjectArray array) {
    auto* held = dynamic_cast<JavaArray*>(thread.resolve(array).get());
    if (held == nullptr) {
        vm().fail("an array function was given a reference that is no object array");
    }
    return *held;
}

// The texts handed out by GetStringChars and GetStringUTFChars until released.
std::mutex textLock;
// Keyed by address and shared by both encodings and all threads, hence the lock around each
// access.
std::set<const void*> textsOut;

template <typename Unit>
Unit* handOut(const std::basic_string<Unit>& text) {
    // One more unit is taken for the terminator: a UTF-16 text of 3 units copies 4 units, 8 bytes.
    // The caller owns nothing here; the copy lives until takeBack deletes it.
    Unit* copy = new Unit[text.size() + 1];
    std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(Unit));
    std::lock_guard<std::mutex> guard(textLock);
    textsOut.insert(copy);
    return copy;
}

template <typename Unit>
void takeBack(const Unit* text, const char* function) {
    {
        // Erasing is the check and the bookkeeping in one step, so two threads releasing the same
        // text cannot both succeed. The inner block gives up the lock before fail is called.
        std::lock_guard<std::mutex> guard(textLock);
        if (textsOut.erase(text) == 0) {
            text = nullptr;
        }
    }
    if (text == nullptr) {
        vm().fail(std::string(function) + " of a text that was not handed out or was released already");
    }
    delete[] text;
}

jint JNICALL getVersion(JNIEnv* env) {
    // Called only for its check that the environment belongs to this thread.
    on(env);
    return JNI_VERSION_10;
}

jclass JNICALL findClass(JNIEnv* env, const char* name) {
    JavaThread& thread = on(env);
    const JavaClass* found = name != nullptr ? vm().findClass(name) : nullptr;
    if (found == nullptr) {
        const std::string missing = name != nullptr ? name : "null";
        // The name is written to the record as well as raised, so it is noted even if the caller
        // clears the exception.
        RecordFile::write("class-not-found", missing);
        thread.raise("java/lang/NoClassDefFoundError", missing);
        return nullptr;
    }
    return static_cast<jclass>(thread.newLocal(found->classObject()));
}

jint JNICALL throwObject(JNIEnv* env, jthrowable throwable) {
    JavaThread& thread = on(env);
    ObjectPtr object = thread.resolve(throwable);
    // Null and objects that are no Throwable give JNI_ERR and leave the pending exception as it
    // was.
    if (!object || !object->type->isSubclassOf(&vm().classNamed("java/lang/Throwable"))) {
        return JNI_ERR;
    }
    thread.raise(object);
    return JNI_OK;
}

jint JNICALL throwNew(JNIEnv* env, jclass type, const char* message) {
    JavaThread& thread = on(env);
    const JavaClass& throwableClass = classOf(thread, type);
    // findMethod does not inherit constructors, so the class must declare the one-string
    // constructor itself.
    const JavaMethod* constructor = throwableClass.findMethod("<init>", "(Ljava/lang/String;)V", false);
    if (constructor == nullptr) {
        thread.raise("java/lang/NoSuchMethodError", std::string("<init>"));
        return JNI_ERR;
    }
    ObjectPtr object = throwableClass.instantiate();
    Value text;
    // A null message is passed to the constructor as a null string, not as an empty one.
    text.object = message != nullptr ? vm().newString(fromModifiedUtf8(message)) : nullptr;
    invoke(thread, *constructor, object, {text});
    // When the constructor itself raises, its exception stays pending and the new object is
    // dropped.
    if (!thread.pending()) {
        thread.raise(object);
    }
    return JNI_OK;
}

jthrowable JNICALL exceptionOccurred(JNIEnv* env) {
    JavaThread& thread = on(env);
    // Null when nothing is pending, as newLocal answers null for a null object. The exception
    // stays pending until it is cleared.
    return static_cast<jthrowable>(thread.newLocal(thread.pending()));
}

void JNICALL exceptionDescribe(JNIEnv* env) {
    JavaThread& thread = on(env);
    ObjectPtr pending = thread.pending();
    if (!pending) {
        return;
    }
    // Describing also clears the exception, as JNI defines it. The local pointer keeps the
    // throwable alive for the lines below.
    thread.clearPending();
    std::string text = "Exception in thread \"" + thread.name() + "\" " + describe(pending);
    // Follows the causes outwards to inwards, one "Caused by: " line each, until one has no cause.
    // The casts hold because instantiate makes a JavaThrowable for any class below one of kind
    // Throwable.
    for (ObjectPtr cause = static_cast<const JavaThrowable&>(*pending).cause; cause;
         cause = static_cast<const JavaThrowable&>(*cause).cause) {
        text += "\nCaused by: " + describe(cause);
    }
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    RecordFile::write("exception-described", describe(pending));
}

void JNICALL exceptionClear(JNIEnv* env) { on(env).clearPending(); }

jboolean JNICALL exceptionCheck(JNIEnv* env) { return on(env).pending() ? JNI_TRUE : JNI_FALSE; }

jint JNICALL pushLocalFrame(JNIEnv* env, jint capacity) {
    JavaThread& thread = on(env);
    if (capacity < 0) {
        return JNI_ERR;
    }
    // The capacity is only checked for its sign; a frame is a vector that grows as references are
    // added.
    thread.pushFrame();
    return JNI_OK;
}

jobject JNICALL popLocalFrame(JNIEnv* env, jobject result) {
    JavaThread& thread = on(env);
    // The object must be resolved before the frame goes, because popping deletes the reference
    // itself. The shared pointer carries the object over, and the new reference then belongs to
    // the outer frame.
    ObjectPtr kept = thread.resolve(result);
    thread.popFrame();
    return thread.newLocal(kept);
}

jint JNICALL ensureLocalCapacity(JNIEnv* env, jint capacity) {
    on(env);
    // Nothing is reserved, since frames grow on demand.
    return capacity < 0 ? JNI_ERR : JNI_OK;
}

jobject JNICALL newGlobalRef(JNIEnv* env, jobject reference) { return vm().newGlobal(on(env).resolve(reference)); }

void JNICALL deleteGlobalRef(JNIEnv* env, jobject reference) {
    on(env);
    vm().deleteGlobal(reference);
}

void JNICALL deleteLocalRef(JNIEnv* env, jobject reference) { on(env).deleteLocal(reference); }

jobject JNICALL newLocalRef(JNIEnv* env, jobject reference) {
    JavaThread& thread = on(env);
    // Yields a second reference to the same object in the newest frame; deleting either one leaves
    // the other valid.
    return thread.newLocal(thread.resolve(reference));
}

jboolean JNICALL isSameObject(JNIEnv* env, jobject first, jobject second) {
    JavaThread& thread = on(env);
    // Compares the objects and not the references, so two references to one string are the same,
    // and so are two nulls.
    return thread.resolve(first) == thread.resolve(second) ? JNI_TRUE : JNI_FALSE;
}

jclass JNICALL getObjectClass(JNIEnv* env, jobject object) {
    JavaThread& thread = on(env);
    ObjectPtr held = thread.resolve(object);
    if (!held) {
        vm().fail("GetObjectClass of a null reference");
    }
    return static_cast<jclass>(thread.newLocal(held->type->classObject()));
}

jboolean JNICALL isInstanceOf(JNIEnv* env, jobject object, jclass type) {
    JavaThread& thread = on(env);
    ObjectPtr held = thread.resolve(object);
    // Null counts as an instance of any class, as in JNI. In that case the type is not looked at.
    return !held || held->type->isSubclassOf(&classOf(thread, type)) ? JNI_TRUE : JNI_FALSE;
}

jmethodID lookUpMethod(JNIEnv* env, jclass type, const char* name, const char* signature, bool isStatic) {
    JavaThread& thread = on(env);
    const JavaMethod* found = classOf(thread, type).findMethod(name, signature, isStatic);
    if (found == nullptr) {
        thread.raise("java/lang/NoSuchMethodError", std::string(name));
    }
    // The id is the address of the JavaMethod itself, so it stays usable as long as its class
    // exists. Null is returned together with a pending NoSuchMethodError.
    return reinterpret_cast<jmethodID>(const_cast<JavaMethod*>(found));
}

jmethodID JNICALL getMethodID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    return lookUpMethod(env, type, name, signature, false);
}

jmethodID JNICALL getStaticMethodID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    return lookUpMethod(env, type, name, signature, true);
}

jfieldID JNICALL getFieldID(JNIEnv* env, jclass type, const char* name, const char* signature) {
    JavaThread& thread = on(env);
    // Unlike static methods, fields are always searched in the superclasses too.
    const JavaField* found = classOf(thread, type).findField(name, signature);
    if (found == nullptr) {
        thread.raise("java/lang/NoSuchFieldError", std::string(name));
    }
    // Made like a method id: the address of the JavaField, which fieldOf casts back.
    return reinterpret_cast<jfieldID>(const_cast<JavaField*>(found));
}

const JavaField& fieldOf(jfieldID field) {
    if (field == nullptr) {
        vm().fail("a field function was given a null field id");
    }
    return *reinterpret_cast<const JavaField*>(field);
}

jobject JNICALL getObjectField(JNIEnv* env, jobject object, jfieldID field) {
    JavaThread& thread = on(env);
    ObjectPtr held = thread.resolve(object);
    const JavaField& f = fieldOf(field);
    // The field may be declared in a superclass of the object's class, so the test is against its
    // owner and not for equality.
    if (!held || !held->type->isSubclassOf(f.owner)) {
        vm().fail("GetObjectField of \"" + f.name + "\" on an object without that field");
    }
    // Reading a field that was never set adds an empty value to the map, whose null object is what
    // an unset Java reference field holds.
    return thread.newLocal(held->fields[f.name].object);
}

// The Call<Type>Method family: one template per argument form.
template <char Kind>
Value callVirtual(JNIEnv* env, jobject object, jmethodID method, const Arguments& arguments) {
    JavaThread& thread = on(env);
    ObjectPtr self = thread.resolve(object);
    if (!self) {
        vm().fail("a Call...Method on a null object");
    }
    return invokeVirtual(thread, methodOf(method, Kind, false), self, arguments);
}

template <char Kind>
Value callStatic(JNIEnv* env, jclass type, jmethodID method, const Arguments& arguments) {
    JavaThread& thread = on(env);
    // Only checks that the reference is a class; the method to run comes from the id alone.
    classOf(thread, type);
    return invoke(thread, methodOf(method, Kind, true), nullptr, arguments);
}

// The C++ wrappers of jni.h call the V forms; a C caller may use the
// "..." forms, which hand their arguments on to the V form.
template <typename Result, typename Target, Result(JNICALL* Form)(JNIEnv*, Target, jmethodID, va_list)>
Result JNICALL withList(JNIEnv* env, Target target, jmethodID method, ...) {
    va_list list;
    va_start(list, method);
    // A void result cannot be stored, so it gets a branch of its own. The other branch keeps the
    // result in a variable so that va_end runs before the return.
    if constexpr (std::is_void<Result>::value) {
        Form(env, target, method, list);
        va_end(list);
    } else {
        const Result result = Form(env, target, method, list);
        va_end(list);
        return result;
    }
}

void JNICALL callVoidMethodV(JNIEnv* env, jobject object, jmethodID method, va_list list) {
    // A va_list does not carry its types, so the method is needed here to tell how to read it.
    // This also checks the id before the first argument is taken.
    callVirtual<'V'>(env, object, method, argumentsFromList(on(env), methodOf(method, 'V', false), list));
}

void JNICALL callVoidMethodA(JNIEnv* env, jobject object, jmethodID method, const jvalue* values) {
    // Same path as the V form, with the arguments read from a jvalue array.
    callVirtual<'V'>(env, object, method, argumentsFromArray(on(env), methodOf(method, 'V', false), values));
}

jboolean JNICALL callBooleanMethodV(JNIEnv* env, jobject object, jmethodID method, va_list list) {
    // The union has no tag; reading z is right because methodOf has already required a result of
    // kind 'Z'.
    return callVirtual<'Z'>(env, object, method, argumentsFromList(on(env), methodOf(method, 'Z', false), list))
        .primitive.z;
}

jint JNICALL callIntMethodV(JNIEnv* env, jobject object, jmethodID method, va_list list) {
    // As above, kind 'I' goes with the union's i.
    return callVirtual<'I'>(env, object, method, argumentsFromList(on(env), methodOf(method, 'I', false), list))
        .primitive.i;
}

jobject JNICALL callObjectMethodV(JNIEnv* env, jobject object, jmethodID method, va_list list) {
    const Value result =
        callVirtual<'L'>(env, object, method, argumentsFromList(on(env), methodOf(method, 'L', false), list));
    // The result gets a local reference in the newest frame, the caller's to delete or to lose
    // with that frame. A null result stays null.
    return on(env).newLocal(result.object);
}

void JNICALL callStaticVoidMethodV(JNIEnv* env, jclass type, jmethodID method, va_list list) {
    callStatic<'V'>(env, type, method, argumentsFromList(on(env), methodOf(method, 'V', true), list));
}

void JNICALL callStaticVoidMethodA(JNIEnv* env, jclass type, jmethodID method, const jvalue* values) {
    // No receiver is involved: callStatic passes null for self and does not dispatch.
    callStatic<'V'>(env, type, method, argumentsFromArray(on(env), methodOf(method, 'V', true), values));
}

jobject newObjectWith(JNIEnv* env, jclass type, jmethodID method, const Arguments& arguments) {
    JavaThread& thread = on(env);
    const JavaClass& created = classOf(thread, type);
    // A constructor's descriptor ends in V, so it passes as a non-static method of kind 'V'.
    const JavaMethod& constructor = methodOf(method, 'V', false);
    // Ordinary void methods pass methodOf too; only the name tells a constructor apart.
    if (constructor.name != "<init>" || !created.isSubclassOf(constructor.owner)) {
        vm().fail("NewObject with a method id that is no constructor of the class");
    }
    ObjectPtr object = created.instantiate();
    // Runs without virtual dispatch, on an object whose fields are still unset.
    invoke(thread, constructor, object, arguments);
    // When the constructor raised, the caller gets null with the exception pending, and this
    // function's hold on the half-built object ends.
    return thread.pending() ? nullptr : thread.newLocal(object);
}

jobject JNICALL newObjectV(JNIEnv* env, jclass type, jmethodID method, va_list list) {
    // The constructor id is checked here, to read the list, and again in newObjectWith.
    return newObjectWith(env, type, method, argumentsFromList(on(env), methodOf(method, 'V', false), list));
}

jobject JNICALL newObjectA(JNIEnv* env, jclass type, jmethodID method, const jvalue* values) {
    return newObjectWith(env, type, method, argumentsFromArray(on(env), methodOf(method, 'V', false), values));
}

jstring JNICALL newString(JNIEnv* env, const jchar* units, jsize length) {
    JavaThread& thread = on(env);
    // A null pointer is accepted only with a length of 0.
    if (length < 0 || (units == nullptr && length > 0)) {
        vm().fail("NewString with a negative length or without its units");
    }
    // The length decides where the text ends, not a terminator, so zero units inside it are kept.
    std::u16string text(reinterpret_cast<const char16_t*>(units), static_cast<std::size_t>(length));
    return static_cast<jstring>(thread.newLocal(vm().newString(text)));
}

jsize JNICALL getStringLength(JNIEnv* env, jstring text) {
    JavaThread& thread = on(env);
    // Counts UTF-16 units, so a character outside the basic plane, stored as a surrogate pair,
    // counts as 2.
    return static_cast<jsize>(stringOf(thread, text)->text.size());
}

const jchar* JNICALL getStringChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    JavaThread& thread = on(env);
    const JavaString* string = stringOf(thread, text);
    // The caller may pass null when it does not care; otherwise it learns that it holds a copy,
    // which must be released.
    if (isCopy != nullptr) {
        *isCopy = JNI_TRUE;
    }
    return reinterpret_cast<const jchar*>(handOut(string->text));
}

void JNICALL releaseStringChars(JNIEnv* env, jstring text, const jchar* chars) {
    JavaThread& thread = on(env);
    // The result is dropped; the call only checks that the reference is still a string.
    stringOf(thread, text);
    takeBack(reinterpret_cast<const char16_t*>(chars), "ReleaseStringChars");
}

jstring JNICALL newStringUTF(JNIEnv* env, const char* bytes) {
    JavaThread& thread = on(env);
    // Null in gives null out, with no exception raised.
    if (bytes == nullptr) {
        return nullptr;
    }
    return static_cast<jstring>(thread.newLocal(vm().newString(fromModifiedUtf8(bytes))));
}

jsize JNICALL getStringUTFLength(JNIEnv* env, jstring text) {
    JavaThread& thread = on(env);
    // The length in bytes of the encoded text, without a terminator, so it can exceed
    // GetStringLength: "é" is 1 unit but 2 bytes.
    return static_cast<jsize>(toModifiedUtf8(stringOf(thread, text)->text).size());
}

const char* JNICALL getStringUTFChars(JNIEnv* env, jstring text, jboolean* isCopy) {
    JavaThread& thread = on(env);
    const JavaString* string = stringOf(thread, text);
    if (isCopy != nullptr) {
        *isCopy = JNI_TRUE;
    }
    // The encoded string is a temporary; handOut copies it before it is destroyed.
    return handOut(toModifiedUtf8(string->text));
}

void JNICALL releaseStringUTFChars(JNIEnv* env, jstring text, const char* chars) {
    JavaThread& thread = on(env);
    stringOf(thread, text);
    // The address is what identifies the text, so the caller must pass back the very pointer it
    // received.
    takeBack(chars, "ReleaseStringUTFChars");
}

// The units [start, start + length) of the text; false, with
// StringIndexOutOfBoundsException pending, when they are not all in it.
bool regionOf(JavaThread& thread, jstring text, jsize start, jsize length, std::u16string& region) {
    const std::u16string& units = stringOf(thread, text)->text;
    // Both values are widened before they are added, so large ones cannot overflow. In a text of 5
    // units, start 3 with length 2 fits, start 3 with length 3 raises, and start 5 with length 0
    // is a valid empty region.
    if (start < 0 || length < 0 || static_cast<std::size_t>(start) + static_cast<std::size_t>(length) > units.size()) {
        thread.raise("java/lang/StringIndexOutOfBoundsException",
                     "begin " + std::to_string(start) + ", end " + std::to_string(start + length) + ", length " +
                         std::to_string(units.size()));
        return false;
    }
    region = units.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
    return true;
}

void JNICALL getStringRegion(JNIEnv* env, jstring text, jsize start, jsize length, jchar* buffer) {
    std::u16string region;
    if (regionOf(on(env), text, start, length, region)) {
        // Writes exactly the region's units and no terminator. The buffer is left untouched when
        // regionOf raised.
        std::memcpy(buffer, region.data(), region.size() * sizeof(jchar));
    }
}

// The region's modified UTF-8 form with its terminator.
void JNICALL getStringUTFRegion(JNIEnv* env, jstring text, jsize start, jsize length, char* buffer) {
    std::u16string region;
    if (regionOf(on(env), text, start, length, region)) {
        const std::string bytes = toModifiedUtf8(region);
        // The requested length is in units but the output is in bytes: modified UTF-8 takes up to
        // 3 bytes per unit, plus 1 for the terminator, and the buffer must have room for that.
        std::memcpy(buffer, bytes.c_str(), bytes.size() + 1);
    }
}

jsize JNICALL getArrayLength(JNIEnv* env, jarray array) {
    JavaThread& thread = on(env);
    // The cast only satisfies arrayOf's parameter type; its dynamic_cast still ends the process
    // for anything but an object array.
    return static_cast<jsize>(arrayOf(thread, static_cast<jobjectArray>(array)).elements.size());
}

jobjectArray JNICALL newObjectArray(JNIEnv* env, jsize length, jclass elementType, jobject initial) {
    JavaThread& thread = on(env);
    const JavaClass& element = classOf(thread, elementType);
    ObjectPtr first = thread.resolve(initial);
    if (length < 0) {
        thread.raise("java/lang/NegativeArraySizeException", std::to_string(length));
        return nullptr;
    }
    // A null initial element fits every element type and leaves all slots null.
    if (first && !first->type->isSubclassOf(&element)) {
        thread.raise("java/lang/ArrayStoreException", first->type->javaName());
        return nullptr;
    }
    // The array's own class is the same whatever it holds; the element class is kept beside it for
    // the checks on later stores. All slots start out sharing the one initial object.
    auto array = std::make_shared<JavaArray>(&vm().classNamed("[Ljava/lang/Object;"), &element,
                                             static_cast<std::size_t>(length), first);
    return static_cast<jobjectArray>(thread.newLocal(array));
}

bool inBounds(JavaThread& thread, const JavaArray& array, jsize index) {
    // The sign is tested first, so the cast sees no negative value. Index 3 in an array of 3
    // raises, with "Index 3 out of bounds for length 3".
    if (index < 0 || static_cast<std::size_t>(index) >= array.elements.size()) {
        thread.raise("java/lang/ArrayIndexOutOfBoundsException",
                     "Index " + std::to_string(index) + " out of bounds for length " +
                         std::to_string(array.elements.size()));
        return false;
    }
    return true;
}

jobject JNICALL getObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index) {
    JavaThread& thread = on(env);
    JavaArray& held = arrayOf(thread, array);
    // Null can mean an empty slot or a bad index; only the pending exception tells them apart.
    return inBounds(thread, held, index) ? thread.newLocal(held.elements[static_cast<std::size_t>(index)]) : nullptr;
}

void JNICALL setObjectArrayElement(JNIEnv* env, jobjectArray array, jsize index, jobject value) {
    JavaThread& thread = on(env);
    JavaArray& held = arrayOf(thread, array);
    ObjectPtr stored = thread.resolve(value);
    // The index is checked before the element type, so a store that is wrong in both ways raises
    // the index exception. A refused store leaves the array unchanged.
    if (!inBounds(thread, held, index)) {
        return;
    }
    if (stored && !stored->type->isSubclassOf(held.element)) {
        thread.raise("java/lang/ArrayStoreException", stored->type->javaName());
        return;
    }
    held.elements[static_cast<std::size_t>(index)] = stored;
}

jint JNICALL getJavaVM(JNIEnv* env, JavaVM** result) {
    on(env);
    *result = vm().javaVM();
    return JNI_OK;
}

// The slot's own type takes part in the assignment, so a function with another signature or
// calling convention does not compile.
template <typename Slot, typename Function>
void provide(Slot& slot, Function function) {
    slot = function;
}

JNINativeInterface_ makeTable() {
    JNINativeInterface_ table{};
    // Views the table as a plain array of function pointers, so that slots can be filled by index.
    auto* slots = reinterpret_cast<void (JNICALL**)()>(&table);
    const auto stubs = unexpectedSlots(std::make_index_sequence<SLOT_COUNT>());
    for (std::size_t i = 0; i < SLOT_COUNT; ++i) {
        // Stubs go in first and the real functions replace them below; in the other order the
        // stubs would overwrite them. Slots named "reserved..." stay null.
        slots[i] = std::strncmp(SLOT_NAMES[i], "reserved", 8) == 0 ? nullptr : stubs[i];
    }
    provide(table.GetVersion, getVersion);
    provide(table.FindClass, findClass);
    provide(table.Throw, throwObject);
    provide(table.ThrowNew, throwNew);
    provide(table.ExceptionOccurred, exceptionOccurred);
    provide(table.ExceptionDescribe, exceptionDescribe);
    provide(table.ExceptionClear, exceptionClear);
    provide(table.ExceptionCheck, exceptionCheck);
    provide(table.PushLocalFrame, pushLocalFrame);
    provide(table.PopLocalFrame, popLocalFrame);
    provide(table.EnsureLocalCapacity, ensureLocalCapacity);
    provide(table.NewGlobalRef, newGlobalRef);
    provide(table.DeleteGlobalRef, deleteGlobalRef);
    provide(table.DeleteLocalRef, deleteLocalRef);
    provide(table.NewLocalRef, newLocalRef);
    provide(table.IsSameObject, isSameObject);
    provide(table.GetObjectClass, getObjectClass);
    provide(table.IsInstanceOf, isInstanceOf);
    provide(table.GetMethodID, getMethodID);
    provide(table.GetStaticMethodID, getStaticMethodID);
    provide(table.GetFieldID, getFieldID);
    provide(table.GetObjectField, getObjectField);
    // The "..." slots get a withList wrapper around the matching V function, so both forms share
    // one implementation.
    provide(table.CallVoidMethod, withList<void, jobject, callVoidMethodV>);
    provide(table.CallVoidMethodV, callVoidMethodV);
    provide(table.CallVoidMethodA, callVoidMethodA);
    provide(table.CallBooleanMethod, withList<jboolean, jobject, callBooleanMethodV>);
    provide(table.CallBooleanMethodV, callBooleanMethodV);
    provide(table.CallIntMethod, withList<jint, jobject, callIntMethodV>);
    provide(table.CallIntMethodV, callIntMethodV);
    provide(table.CallObjectMethod, withList<jobject, jobject, callObjectMethodV>);
    provide(table.CallObjectMethodV, callObjectMethodV);
    provide(table.CallStaticVoidMethod, withList<void, jclass, callStaticVoidMethodV>);
    provide(table.CallStaticVoidMethodV, callStaticVoidMethodV);
    provide(table.CallStaticVoidMethodA, callStaticVoidMethodA);
    provide(table.NewObject, withList<jobject, jclass, newObjectV>);
    provide(table.NewObjectV, newObjectV);
    provide(table.NewObjectA, newObjectA);
    provide(table.NewString, newString);
    provide(table.GetStringLength, getStringLength);
    provide(table.GetStringChars, getStringChars);
    provide(table.ReleaseStringChars, releaseStringChars);
    provide(table.NewStringUTF, newStringUTF);
    provide(table.GetStringUTFLength, getStringUTFLength);
    provide(table.GetStringUTFChars, getStringUTFChars);
    provide(table.ReleaseStringUTFChars, releaseStringUTFChars);
    provide(table.GetStringRegion, getStringRegion);
    provide(table.GetStringUTFRegion, getStringUTFRegion);
    provide(table.GetArrayLength, getArrayLength);
    provide(table.NewObjectArray, newObjectArray);
    provide(table.GetObjectArrayElement, getObjectArrayElement);
    provide(table.SetObjectArrayElement, setObjectArrayElement);
    provide(table.GetJavaVM, getJavaVM);
    return table;
}

}  // namespace

const JNINativeInterface_* nativeInterface() {
    // Built on the first call and kept for the life of the process, so the pointer may be stored
    // in any number of environments.
    static const JNINativeInterface_ table = makeTable();
    return &table;
}

std::size_t textsNotReleased() {
    // Counts texts of both encodings; above 0 means that some Get call has not yet been matched by
    // its Release.
    std::lock_guard<std::mutex> guard(textLock);
    return textsOut.size();
}

}  // namespace kovjvm
