#include "KOVPluginLibraryPath.h"

#include <vector>

#include "KOVWCHAR.h"
#include "windows.h"

namespace {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Rooted ("\x", "\\server\x") or with a drive ("C:\x", "C:x").
bool isAbsolute(const std::u16string& name)
{
    return (!name.empty() && isSeparator(name[0])) || (name.size() >= 2 && name[1] == u':');
}

bool hasFolder(const std::u16string& name)
{
    for (char16_t c : name) {
        if (isSeparator(c)) {
            return true;
        }
    }
    return false;
}

// The folders and file of a relative path with "." and ".." taken out;
// nothing when ".." climbs above the start.
std::optional<std::vector<std::u16string>> normalised(const std::u16string& path)
{
    std::vector<std::u16string> parts;
    std::u16string part;
    // The index runs one past the end, so the last part is closed like those before a separator.
    // "a\..\b" stores a, drops it, then stores b; "a\..\..\b" has nothing left to drop and gives
    // nothing.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i < path.size() && !isSeparator(path[i])) {
            part += path[i];
            continue;
        }
        if (part == u"..") {
            if (parts.empty()) {
                return std::nullopt;
            }
            parts.pop_back();
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        part.clear();
    }
    return parts;
}

// Any address inside this library will do to find it.
const char moduleMarker = 0;

} // namespace

std::optional<std::u16string> KOVPluginLibraryPath::resolve(const std::u16string& name, const std::u16string& folder)
{
    if (!hasFolder(name) || isAbsolute(name)) {
        return name;
    }
    const auto parts = normalised(name);
    // The parts are empty for a name such as "a\..", which leads back to the folder and names no
    // file.
    if (folder.empty() || !parts || parts->empty()) {
        return std::nullopt;
    }
    std::u16string path = folder;
    for (std::size_t i = 0; i < parts->size(); ++i) {
        path += (i == 0 ? u"" : u"\\") + (*parts)[i];
    }
    return path;
}

std::u16string KOVPluginLibraryPath::bridgeFolder()
{
    HMODULE self = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (!GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(&moduleMarker), &self)) {
        return std::u16string();
    }
    std::u16string path(260, u'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(self, toWCHAR(path.data()), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return std::u16string();
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? std::u16string() : path.substr(0, separator + 1);
}
