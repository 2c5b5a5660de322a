#ifndef KOVJVM_STANDINSETTINGS_H
#define KOVJVM_STANDINSETTINGS_H

#include <map>
#include <string>

namespace kovjvm {

// The stand-in's own settings: standin.properties beside its library, one
// "key=value" a line ('#' starts a comment). A missing file means defaults.
class StandinSettings {
public:
    static const StandinSettings& instance();
    // The value, or the fallback when the key is not set.
    std::string get(const std::string& key, const std::string& fallback = "") const;
    const std::string& folder() const { return libraryFolder; }

private:
    StandinSettings();
    std::string libraryFolder;
    std::map<std::string, std::string> values;
};

}  // namespace kovjvm

#endif
