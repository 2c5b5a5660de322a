#include "StandinSettings.h"

#include <fstream>

#include "StandinPlatform.h"

namespace kovjvm {

const StandinSettings& StandinSettings::instance() {
    static const StandinSettings settings;
    return settings;
}

StandinSettings::StandinSettings() : libraryFolder(ownLibraryFolder()) {
    std::ifstream in(libraryFolder + fileSeparator() + "standin.properties");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos) {
            continue;
        }
        values[line.substr(0, equals)] = line.substr(equals + 1);
    }
}

std::string StandinSettings::get(const std::string& key, const std::string& fallback) const {
    auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

}  // namespace kovjvm
