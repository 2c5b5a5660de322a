/*
 * Hands out tokens for opened keys and resolves them through a map guarded by one mutex. The
 * predefined roots are answered from a constant array before the map is consulted, so they need no
 * lock and take no entry.
 */
#include "KeyHandles.h"

namespace winregistry {

namespace {

struct Root {
    HKEY handle;
    const char* path;
};

const Root roots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},
    {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"},
    {HKEY_USERS, "HKEY_USERS"},
};

const Root* rootOf(HKEY handle) {
    for (const Root& root : roots) {
        if (root.handle == handle) {
            return &root;
        }
    }
    return nullptr;
}

uintptr_t tokenOf(HKEY handle) { return reinterpret_cast<uintptr_t>(handle); }

}  // namespace

KeyHandles& KeyHandles::instance() {
    // Never destroyed: handles may be closed while the process ends.
    static KeyHandles* handles = new KeyHandles;
    return *handles;
}

HKEY KeyHandles::open(OpenKey key) {
    std::lock_guard<std::mutex> lock(mutex_);
    const uintptr_t token = nextToken_;
    // The counter just moves forward: the first handle is 0x1000, the next 0x1004, and closing one
    // does not bring its token back.
    nextToken_ += 4;
    keys_.emplace(token, std::move(key));
    return reinterpret_cast<HKEY>(token);
}

bool KeyHandles::close(HKEY handle) {
    if (rootOf(handle) != nullptr) {
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // A second close of the same handle erases nothing and gives false.
    return keys_.erase(tokenOf(handle)) == 1;
}

std::optional<OpenKey> KeyHandles::find(HKEY handle) const {
    if (const Root* root = rootOf(handle)) {
        return OpenKey{root->path, KEY_ALL_ACCESS};
    }
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = keys_.find(tokenOf(handle));
    if (found == keys_.end()) {
        return std::nullopt;
    }
    // Returns a copy, which stays usable if another thread closes the handle after the lock is
    // released.
    return found->second;
}

}  // namespace winregistry
