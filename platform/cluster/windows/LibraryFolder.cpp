#include "LibraryFolder.h"

// The linker's name for this module's own image, and the one kernel32
// function needed; the stand-in's headers name only what the system uses.
extern "C" char __ImageBase;
extern "C" __declspec(dllimport) unsigned long __stdcall GetModuleFileNameA(void* module, char* name,
                                                                             unsigned long size);

namespace clustersim {

std::string libraryFolder() {
    char name[32768];
    const unsigned long length = GetModuleFileNameA(&__ImageBase, name, sizeof name);
    if (length == 0 || length >= sizeof name) return std::string();
    const std::string library(name, length);
    const auto slash = library.find_last_of("\\/");
    return slash == std::string::npos ? std::string(".") : library.substr(0, slash);
}

}  // namespace clustersim
