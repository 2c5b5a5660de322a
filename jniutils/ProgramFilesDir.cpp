#include "ProgramFilesDir.h"

#include "windows.h"

namespace {

constexpr const char* versionKey = "Software\\Microsoft\\Windows\\CurrentVersion";
constexpr const char* valueName = "programFilesDir";
constexpr const char* defaultFolder = "Program Files";
constexpr DWORD bufferSize = 100;

bool isText(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ; }

// The text of the bytes that came back, up to a stored terminator if there is one.
std::string textOf(const BYTE* bytes, DWORD size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    return text.substr(0, text.find('\0'));
}

}  // namespace

std::string readProgramFilesDir() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, versionKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
        return defaultFolder;
    }
    BYTE buffer[bufferSize] = {};
    DWORD size = bufferSize;
    DWORD type = REG_NONE;
    // A value that does not fit comes back as ERROR_MORE_DATA with nothing read.
    const LSTATUS status = RegQueryValueExA(key, valueName, nullptr, &type, buffer, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || !isText(type)) {
        return "";
    }
    const std::string text = textOf(buffer, size);
    return text.size() <= programFilesDirMaxLength ? text : "";
}
