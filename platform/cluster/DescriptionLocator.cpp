/*
 * Picks the description path by trying the sources in turn; only the copy beside the library is
 * tested for existence, so a wrong path in the variable is still returned.
 */
#include "DescriptionLocator.h"

#include <dlfcn.h>

#include <cstdlib>
#include <fstream>

#include "ClusterSimulation.h"

namespace clustersim {
namespace {

std::string libraryFolder() {
    Dl_info info{};
    // dladdr finds the loaded module that holds this function's address, so the folder follows the
    // library and not the working directory.
    if (dladdr(reinterpret_cast<void*>(&DescriptionLocator::defaultPath), &info) == 0 || info.dli_fname == nullptr) {
        return std::string();
    }
    const std::string library = info.dli_fname;
    const auto slash = library.rfind('/');
    return slash == std::string::npos ? std::string(".") : library.substr(0, slash);
}

bool exists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

std::string DescriptionLocator::defaultPath() {
    const char* chosen = std::getenv(ClusterSimulation::descriptionVariable);
    // A variable set to nothing counts as unset.
    if (chosen != nullptr && *chosen != '\0') return chosen;
    const std::string besideLibrary = libraryFolder() + "/cluster.json";
    if (exists(besideLibrary)) return besideLibrary;
    return KOV_CLUSTER_SAMPLE_DESCRIPTION;
}

}  // namespace clustersim
