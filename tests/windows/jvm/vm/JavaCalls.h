#ifndef KOVJVM_JAVACALLS_H
#define KOVJVM_JAVACALLS_H

#include <jni.h>

#include <array>
#include <cstdarg>
#include <string>

#include "JavaObjects.h"
#include "JavaThread.h"

// Calls into the stand-in's Java methods, as the JNI functions and the
// stand-in's own Java code make them.
namespace kovjvm {

// The class behind a jclass; anything else ends the process.
const JavaClass& classOf(JavaThread& thread, jclass type);
// The method behind a method id, checked against the Call function used (its
// result kind, 'L' for any reference, and static or not): a mismatch ends
// the process, as calling a method through the wrong function is undefined.
const JavaMethod& methodOf(jmethodID method, char resultKind, bool isStatic);

Arguments argumentsFromList(JavaThread& thread, const JavaMethod& method, va_list list);
Arguments argumentsFromArray(JavaThread& thread, const JavaMethod& method, const jvalue* values);

// Runs the method's body on the thread; a Java exception it raises stays pending.
Value invoke(JavaThread& thread, const JavaMethod& method, const ObjectPtr& self, const Arguments& arguments);
// The same, dispatched on the receiver's own class as a virtual call is.
Value invokeVirtual(JavaThread& thread, const JavaMethod& method, const ObjectPtr& self, const Arguments& arguments);

// Throwable.toString: the class's dotted name, then ": " and the message when there is one.
std::string describe(const ObjectPtr& throwable);
// A string object's text, or "null".
std::string textOf(const ObjectPtr& string);

}  // namespace kovjvm

#endif
