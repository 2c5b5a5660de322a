// Windows names files in UTF-16; the A functions decode a narrow path with
// the ANSI code page, and so does every path the service programs open.
#include "KOVSvcText.h"

std::filesystem::path pathOfAnsi(const std::string& ansiPath) {
    if (ansiPath.empty()) {
        return std::filesystem::path();
    }
    const int length = static_cast<int>(ansiPath.size());
    const int size = MultiByteToWideChar(CP_ACP, 0, ansiPath.data(), length, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) {
        MultiByteToWideChar(CP_ACP, 0, ansiPath.data(), length, &wide[0], size);
    }
    return std::filesystem::path(wide);
}

bool ansiOfPath(const std::filesystem::path& path, std::string& ansi) {
    const std::wstring& wide = path.native();
    return wideToAnsi(wide.data(), wide.size(), ansi);
}
