// 32-bit Windows: natives and JNI_OnLoad are __stdcall, so the callee takes
// its arguments off the stack. The call goes through a thunk that measures
// the stack pointer after the call: a function compiled without JNICALL
// (cdecl) leaves its arguments there, which a virtual machine's caller
// would take as a corrupted stack.
#include <cstdint>

#include "NativeCall.h"
#include "StandinVM.h"

// kovjvmCallChecked(entry, arguments, count, moved): pushes the arguments
// last first, calls the entry, stores how far the stack pointer stayed from
// where it was before the pushes (0 when the callee took them), restores it
// and returns the result register.
extern "C" std::uint32_t kovjvmCallChecked(void* entry, void* const* arguments, std::uint32_t count,
                                           std::int32_t* moved);
asm(".text\n"
    ".globl _kovjvmCallChecked\n"
    "_kovjvmCallChecked:\n"
    "    push %ebp\n"
    "    mov %esp, %ebp\n"
    "    push %esi\n"
    "    push %edi\n"
    "    mov 12(%ebp), %esi\n"
    "    mov 16(%ebp), %ecx\n"
    "    mov %esp, %edi\n"
    "1:  test %ecx, %ecx\n"
    "    jz 2f\n"
    "    dec %ecx\n"
    "    push (%esi,%ecx,4)\n"
    "    jmp 1b\n"
    "2:  call *8(%ebp)\n"
    "    mov %esp, %ecx\n"
    "    sub %edi, %ecx\n"
    "    mov %edi, %esp\n"
    "    mov 20(%ebp), %edx\n"
    "    mov %ecx, (%edx)\n"
    "    pop %edi\n"
    "    pop %esi\n"
    "    pop %ebp\n"
    "    ret\n");

namespace kovjvm {

std::uintptr_t callNativeEntry(void* entry, const std::vector<void*>& arguments, const std::string& name) {
    std::int32_t moved = 0;
    const std::uint32_t result =
        kovjvmCallChecked(entry, arguments.data(), static_cast<std::uint32_t>(arguments.size()), &moved);
    if (moved != 0) {
        StandinVM::instance().fail(name + " left " + std::to_string(-moved) +
                                   " bytes of its arguments on the stack: it is not JNICALL (__stdcall)");
    }
    return result;
}

}  // namespace kovjvm
