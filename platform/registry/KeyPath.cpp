/*
 * Builds and takes apart registry key paths held as strings with backslashes between the names.
 * The functions share no state.
 */
#include "KeyPath.h"

namespace winregistry {

namespace {

// The length is counted in bytes, and a name of exactly maxNameLength passes.
LSTATUS checkName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return ERROR_BAD_PATHNAME;
    }
    return name.size() > KeyPath::maxNameLength ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
}

}  // namespace

// Names are appended as they pass, so after a failure joined holds the parent and the names before
// the bad one; use it on ERROR_SUCCESS alone.
LSTATUS KeyPath::join(const std::string& parent, const char* subKey, std::string& joined) {
    joined = parent;
    if (subKey == nullptr || subKey[0] == '\0') {
        return ERROR_SUCCESS;
    }
    const std::string names(subKey);
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = names.find('\\', start);
        // "Software\Kov\" yields "Software", "Kov" and an empty last name, which is accepted. In
        // "A\\B" the empty name has a separator after it, so checkName refuses it.
        const std::string name = names.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Windows accepts one trailing separator ("Software\").
        if (name.empty() && end == std::string::npos && start > 0) {
            return ERROR_SUCCESS;
        }
        const LSTATUS status = checkName(name);
        if (status != ERROR_SUCCESS) {
            return status;
        }
        joined += "\\" + name;
        if (end == std::string::npos) {
            return ERROR_SUCCESS;
        }
        start = end + 1;
    }
}

std::string KeyPath::folded(std::string text) {
    // ASCII only, whatever the process's locale: bytes of other characters
    // stay as they are.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string KeyPath::parentOf(const std::string& path) {
    const std::size_t last = path.rfind('\\');
    // A path without a separator, such as a root, has the empty string as its parent.
    return last == std::string::npos ? "" : path.substr(0, last);
}

}  // namespace winregistry
