#include <dlfcn.h>

#include "StandinPlatform.h"

namespace kovjvm {

std::string ownLibraryFolder() {
    Dl_info info{};
    dladdr(reinterpret_cast<void*>(&ownLibraryFolder), &info);
    const std::string path = info.dli_fname != nullptr ? info.dli_fname : "";
    return path.substr(0, path.find_last_of('/'));
}

std::string mapLibraryName(const std::string& name) { return "lib" + name + ".so"; }

char pathListSeparator() { return ':'; }

char fileSeparator() { return '/'; }

}  // namespace kovjvm
