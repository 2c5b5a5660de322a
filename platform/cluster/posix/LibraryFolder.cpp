/*
 * Asks the dynamic loader which file holds this function's own address and returns that file's
 * folder, or an empty string when the loader cannot tell.
 */
#include "LibraryFolder.h"

#include <dlfcn.h>

namespace clustersim {

std::string libraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || info.dli_fname == nullptr) {
        return std::string();
    }
    const std::string library = info.dli_fname;
    const auto slash = library.rfind('/');
    return slash == std::string::npos ? std::string(".") : library.substr(0, slash);
}

}  // namespace clustersim
