/*
 * Settles the path by precedence; of the candidates, only the file beside the library is tested
 * for existence.
 */
#include "DescriptionLocator.h"

#include <cstdlib>
#include <fstream>

#include "ClusterSimulation.h"
#include "LibraryFolder.h"

namespace clustersim {
namespace {

bool exists(const std::string& path) { return std::ifstream(path).good(); }

}  // namespace

std::string DescriptionLocator::defaultPath() {
    const char* chosen = std::getenv(ClusterSimulation::descriptionVariable);
    // A variable set to an empty text counts as not set.
    if (chosen != nullptr && *chosen != '\0') return chosen;
    const std::string besideLibrary = libraryFolder() + "/cluster.json";
    if (exists(besideLibrary)) return besideLibrary;
    return KOV_CLUSTER_SAMPLE_DESCRIPTION;
}

}  // namespace clustersim
