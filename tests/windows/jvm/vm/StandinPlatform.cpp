#include "StandinPlatform.h"

#include <windows.h>

#include <vector>

namespace kovjvm {

void* loadLibrary(const std::string& path, unsigned long& error) {
    const int units = MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, nullptr, 0);
    std::vector<WCHAR> wide(units > 0 ? static_cast<std::size_t>(units) : 1);
    if (units <= 0 || MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide.data(), units) <= 0) {
        error = GetLastError();
        return nullptr;
    }
    HMODULE library = LoadLibraryW(wide.data());
    error = library == nullptr ? GetLastError() : 0;
    return reinterpret_cast<void*>(library);
}

void* libraryEntry(void* library, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

std::string currentPath() {
    const DWORD size = GetEnvironmentVariableA("PATH", nullptr, 0);
    if (size == 0) {
        return "";
    }
    std::string value(size, '\0');
    const DWORD length = GetEnvironmentVariableA("PATH", &value[0], size);
    value.resize(length < size ? length : 0);
    return value;
}

void endProcess(int code) { ExitProcess(static_cast<UINT>(code)); }

}  // namespace kovjvm
