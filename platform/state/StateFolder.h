#ifndef KOV_PLATFORM_STATE_STATEFOLDER_H
#define KOV_PLATFORM_STATE_STATEFOLDER_H

#include <string>

namespace platformstate {

// A path in the state folder, or why there is none.
struct StatePath {
    std::string path;
    std::string error;  // empty when path can be used

    bool ok() const { return error.empty(); }
};

// The folder named by KOV_PLATFORM_STATE (default: ~/.kov-platform), read
// afresh on every call so that a test can point the stand-ins elsewhere.
// A missing folder is created with owner-only access; a folder that another
// user owns, that others may read or write, or that is a symbolic link is
// refused, since the stand-ins keep password hashes and settings there.
class StateFolder {
public:
    static constexpr const char* variable = "KOV_PLATFORM_STATE";

    static StatePath locate();
    // A file directly inside the folder. The name must be a plain file name:
    // no separator, not "." or "..", so it cannot lead out of the folder.
    static StatePath fileOf(const std::string& name);

    enum class Missing { create, refuse };
    // A folder directly inside parent (a usable path of the state folder),
    // checked as the state folder itself is, so that no symbolic link leads
    // a writer elsewhere. A missing one is created owner-only or refused.
    static StatePath subfolder(const StatePath& parent, const std::string& name, Missing missing);
};

}  // namespace platformstate

#endif
