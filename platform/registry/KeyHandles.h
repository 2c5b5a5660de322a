#ifndef KOV_PLATFORM_REGISTRY_KEYHANDLES_H
#define KOV_PLATFORM_REGISTRY_KEYHANDLES_H

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "windows.h"

namespace winregistry {

// What a key handle stands for: a key path and the access it was opened with.
struct OpenKey {
    std::string path;
    REGSAM access;
};

// The key handles of the process. A handle is an opaque token, never an
// address, and tokens are not reused, so a closed or made-up handle is
// simply not found. The predefined roots are always open with full access.
class KeyHandles {
public:
    static KeyHandles& instance();

    HKEY open(OpenKey key);
    // False for a handle that is not open; closing a root does nothing.
    bool close(HKEY handle);
    std::optional<OpenKey> find(HKEY handle) const;

private:
    KeyHandles() = default;

    mutable std::mutex mutex_;
    std::unordered_map<uintptr_t, OpenKey> keys_;
    uintptr_t nextToken_ = 0x1000;
};

}  // namespace winregistry

#endif
