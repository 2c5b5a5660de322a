#ifndef KOVJVM_NATIVECALL_H
#define KOVJVM_NATIVECALL_H

#include <cstdint>
#include <string>
#include <vector>

namespace kovjvm {

// Calls a library function of the JNI calling convention (JNICALL) whose
// arguments are all pointers, as a virtual machine calls a native or
// JNI_OnLoad; the result register comes back whole (a jint in its low 32
// bits, a reference as it stands, nothing for void). Where the convention is
// __stdcall (32-bit Windows) a function of another convention, which leaves
// its arguments on the stack, ends the process naming it. One file per
// architecture defines it.
std::uintptr_t callNativeEntry(void* entry, const std::vector<void*>& arguments, const std::string& name);

}  // namespace kovjvm

#endif
