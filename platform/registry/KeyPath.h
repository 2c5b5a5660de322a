#ifndef KOV_PLATFORM_REGISTRY_KEYPATH_H
#define KOV_PLATFORM_REGISTRY_KEYPATH_H

#include <string>

#include "windows.h"

namespace winregistry {

// Key paths are names in the store, "HKEY_LOCAL_MACHINE\Software\...", never
// file paths: they are checked name by name and compared without regard to
// ASCII case, so no spelling of a key reaches anything but that key.
class KeyPath {
public:
    static constexpr std::size_t maxNameLength = 255;

    // The path of subKey below parent (subKey null or empty: parent itself).
    // ERROR_BAD_PATHNAME for a leading "\", an empty name, "." or "..";
    // ERROR_INVALID_PARAMETER for a name longer than 255 bytes.
    static LSTATUS join(const std::string& parent, const char* subKey, std::string& joined);

    // The form in which paths and value names are compared.
    static std::string folded(std::string text);

    // The path without its last name; empty for a root.
    static std::string parentOf(const std::string& path);
};

}  // namespace winregistry

#endif
