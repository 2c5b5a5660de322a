#include <windows.h>

#include "StandinPlatform.h"

namespace kovjvm {

std::string ownLibraryFolder() {
    HMODULE self = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&ownLibraryFolder), &self);
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(self, path, MAX_PATH);
    std::string folder(path, length);
    return folder.substr(0, folder.find_last_of("\\/"));
}

std::string mapLibraryName(const std::string& name) { return name + ".dll"; }

char pathListSeparator() { return ';'; }

char fileSeparator() { return '\\'; }

}  // namespace kovjvm
