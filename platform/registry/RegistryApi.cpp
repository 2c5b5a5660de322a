// The exported registry functions of the stand-in.
#include <cstring>

#include "KeyHandles.h"
#include "KeyPath.h"
#include "RegistryFile.h"
#include "windows.h"

using winregistry::KeyHandles;
using winregistry::KeyPath;
using winregistry::OpenKey;
using winregistry::RegistryFile;
using winregistry::RegistryKey;
using winregistry::RegistryStore;
using winregistry::RegistryValue;

namespace {

// Counted in bytes without the terminator: a name of 16383 passes, one of 16384 gets
// ERROR_INVALID_PARAMETER.
constexpr std::size_t maxValueNameLength = 16383;
// The WOW64 view flags choose a view, not a right; this registry has one view.
constexpr REGSAM viewFlags = KEY_WOW64_64KEY | KEY_WOW64_32KEY;

// The path of a subkey below an open handle, or why there is none.
LSTATUS resolve(HKEY hKey, const char* subKey, OpenKey& parent, std::string& path) {
    // The store is not consulted here. Success means that the handle is open and the path well
    // formed, not that either key exists, so callers still have to test parent.path and path
    // against a loaded store.
    const std::optional<OpenKey> found = KeyHandles::instance().find(hKey);
    if (!found) {
        return ERROR_INVALID_HANDLE;
    }
    parent = *found;
    return KeyPath::join(parent.path, subKey, path);
}

// Callers must have found or created the key already, since nothing is checked here. The handle
// keeps the access asked for without the view bits: KEY_QUERY_VALUE | KEY_WOW64_64KEY is kept as
// KEY_QUERY_VALUE.
LSTATUS openHandle(const std::string& path, REGSAM samDesired, PHKEY phkResult) {
    *phkResult = KeyHandles::instance().open({path, samDesired & ~viewFlags});
    return ERROR_SUCCESS;
}

// The key behind a handle that has the right asked for.
LSTATUS keyWithRight(HKEY hKey, REGSAM right, OpenKey& key) {
    const std::optional<OpenKey> found = KeyHandles::instance().find(hKey);
    if (!found) {
        return ERROR_INVALID_HANDLE;
    }
    // Comparing with right, not with zero, demands all of its bits when right combines several.
    if ((found->access & right) != right) {
        return ERROR_ACCESS_DENIED;
    }
    key = *found;
    return ERROR_SUCCESS;
}

// A null name and an empty one select the same unnamed value; a std::string must not be built from
// null.
std::string valueNameOf(const char* lpValueName) { return lpValueName == nullptr ? "" : lpValueName; }

}  // namespace

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult) {
    if (phkResult == nullptr || ulOptions != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    OpenKey parent;
    std::string path;
    LSTATUS status = resolve(hKey, lpSubKey, parent, path);
    RegistryStore store;
    if (status == ERROR_SUCCESS) {
        status = RegistryFile::load(store);
    }
    if (status != ERROR_SUCCESS) {
        return status;
    }
    // A handle carries a path and does not keep its key alive, so the key may be gone by now.
    // Testing the parent first tells that case, ERROR_KEY_DELETED, from a subkey that is merely
    // missing, ERROR_FILE_NOT_FOUND.
    if (!store.exists(parent.path)) {
        return ERROR_KEY_DELETED;
    }
    if (!store.exists(path)) {
        return ERROR_FILE_NOT_FOUND;
    }
    return openHandle(path, samDesired, phkResult);
}

LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                               REGSAM samDesired, const LPSECURITY_ATTRIBUTES lpSecurityAttributes, PHKEY phkResult,
                               LPDWORD lpdwDisposition) {
    // Classes and security descriptors are not kept by this registry.
    static_cast<void>(lpClass);
    static_cast<void>(lpSecurityAttributes);
    // An empty subkey, unlike a null one, is accepted and names the handle's own key.
    if (lpSubKey == nullptr || phkResult == nullptr || Reserved != 0 ||
        (dwOptions & ~DWORD{REG_OPTION_VOLATILE}) != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    OpenKey parent;
    std::string path;
    LSTATUS status = resolve(hKey, lpSubKey, parent, path);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    DWORD disposition = REG_OPENED_EXISTING_KEY;
    // The test for the key and its creation share one change under the writers' lock. Of two
    // processes creating the same key, one gets REG_CREATED_NEW_KEY and the other
    // REG_OPENED_EXISTING_KEY.
    status = RegistryFile::change([&](RegistryStore& store, bool& changed) -> LSTATUS {
        if (!store.exists(parent.path)) {
            return ERROR_KEY_DELETED;
        }
        if (store.exists(path)) {
            return ERROR_SUCCESS;
        }
        // The right is needed once the key is known to be missing; opening an existing key through
        // this function works without it.
        if ((parent.access & KEY_CREATE_SUB_KEY) == 0) {
            return ERROR_ACCESS_DENIED;
        }
        store.create(path);
        disposition = REG_CREATED_NEW_KEY;
        changed = true;
        return ERROR_SUCCESS;
    });
    if (status != ERROR_SUCCESS) {
        return status;
    }
    // Set after the change has succeeded, so a failed call leaves both outputs untouched.
    if (lpdwDisposition != nullptr) {
        *lpdwDisposition = disposition;
    }
    return openHandle(path, samDesired, phkResult);
}

LSTATUS WINAPI RegCloseKey(HKEY hKey) {
    return KeyHandles::instance().close(hKey) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey) {
    // An empty name would resolve to the handle's own key, so it is refused before the path is
    // built.
    if (lpSubKey == nullptr || lpSubKey[0] == '\0') {
        return ERROR_INVALID_PARAMETER;
    }
    OpenKey parent;
    std::string path;
    const LSTATUS status = resolve(hKey, lpSubKey, parent, path);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    return RegistryFile::change([&](RegistryStore& store, bool& changed) -> LSTATUS {
        if (!store.exists(parent.path)) {
            return ERROR_KEY_DELETED;
        }
        if (!store.exists(path)) {
            return ERROR_FILE_NOT_FOUND;
        }
        // remove erases a single entry, so the subkeys would be left without a parent. A tree has
        // to be deleted from its leaves upwards.
        if (store.hasSubkeys(path)) {
            return ERROR_ACCESS_DENIED;
        }
        store.remove(path);
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                              DWORD cbData) {
    OpenKey key;
    const LSTATUS status = keyWithRight(hKey, KEY_SET_VALUE, key);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    const std::string name = valueNameOf(lpValueName);
    if (Reserved != 0 || name.size() > maxValueNameLength) {
        return ERROR_INVALID_PARAMETER;
    }
    // Null data with a size of 0 is accepted and stores an empty value.
    if (lpData == nullptr && cbData > 0) {
        return ERROR_NOACCESS;
    }
    std::string data(reinterpret_cast<const char*>(lpData), lpData == nullptr ? 0 : cbData);
    return RegistryFile::change([&](RegistryStore& store, bool& changed) -> LSTATUS {
        // For a root this makes the entry if the store has none yet, so values can be set directly
        // on a root.
        RegistryKey* stored = store.find(key.path);
        if (stored == nullptr) {
            return ERROR_KEY_DELETED;
        }
        // data can be moved out because the edit runs at most once per change.
        stored->setValue(name, dwType, std::move(data));
        changed = true;
        return ERROR_SUCCESS;
    });
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                                LPDWORD lpcbData) {
    OpenKey key;
    LSTATUS status = keyWithRight(hKey, KEY_QUERY_VALUE, key);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    if (lpReserved != nullptr || (lpData != nullptr && lpcbData == nullptr)) {
        return ERROR_INVALID_PARAMETER;
    }
    RegistryStore store;
    status = RegistryFile::load(store);
    if (status != ERROR_SUCCESS) {
        return status;
    }
    RegistryKey* stored = store.find(key.path);
    if (stored == nullptr) {
        return ERROR_KEY_DELETED;
    }
    const RegistryValue* value = stored->findValue(valueNameOf(lpValueName));
    if (value == nullptr) {
        return ERROR_FILE_NOT_FOUND;
    }
    if (lpType != nullptr) {
        *lpType = value->type;
    }
    if (lpcbData == nullptr) {
        return ERROR_SUCCESS;
    }
    const DWORD size = static_cast<DWORD>(value->data.size());
    // The caller's room must be read before the needed size replaces it. For a 4-byte value and
    // room for 2, *lpcbData becomes 4, the buffer stays untouched and the answer is
    // ERROR_MORE_DATA; the caller can then retry with 4 bytes. A null lpData asks for the size
    // alone.
    const DWORD room = *lpcbData;
    *lpcbData = size;
    if (lpData == nullptr) {
        return ERROR_SUCCESS;
    }
    if (room < size) {
        return ERROR_MORE_DATA;
    }
    std::memcpy(lpData, value->data.data(), size);
    return ERROR_SUCCESS;
}
