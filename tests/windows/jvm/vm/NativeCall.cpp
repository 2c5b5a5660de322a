#include <jni.h>

#include "NativeCall.h"
#include "StandinVM.h"

namespace kovjvm {

std::uintptr_t callNativeEntry(void* entry, const std::vector<void*>& a, const std::string& name) {
    using P = void*;
    switch (a.size()) {
        case 2: return reinterpret_cast<std::uintptr_t(JNICALL*)(P, P)>(entry)(a[0], a[1]);
        case 3: return reinterpret_cast<std::uintptr_t(JNICALL*)(P, P, P)>(entry)(a[0], a[1], a[2]);
        case 4: return reinterpret_cast<std::uintptr_t(JNICALL*)(P, P, P, P)>(entry)(a[0], a[1], a[2], a[3]);
        case 5: return reinterpret_cast<std::uintptr_t(JNICALL*)(P, P, P, P, P)>(entry)(a[0], a[1], a[2], a[3], a[4]);
        default: StandinVM::instance().fail("no call of " + name + " with " + std::to_string(a.size()) + " arguments");
    }
}

}  // namespace kovjvm
