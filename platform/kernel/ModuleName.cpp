#include "ModuleName.h"

#include <algorithm>
#include <cctype>

namespace {

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
}

bool isHighSurrogate(char16_t c) { return c >= 0xd800 && c <= 0xdbff; }
bool isLowSurrogate(char16_t c) { return c >= 0xdc00 && c <= 0xdfff; }

// File names on Linux are bytes; UTF-8 is what the rest of the system writes.
std::optional<std::string> toUtf8(LPCWSTR text) {
    std::string out;
    for (const WCHAR* p = text; *p != u'\0'; ++p) {
        if (isHighSurrogate(*p) && isLowSurrogate(p[1])) {
            appendUtf8(out, 0x10000 + ((char32_t{p[0]} - 0xd800) << 10) + (char32_t{p[1]} - 0xdc00));
            ++p;
        } else if (isHighSurrogate(*p) || isLowSurrogate(*p)) {
            return std::nullopt;
        } else {
            appendUtf8(out, *p);
        }
    }
    return out;
}

bool endsWithNoCase(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

ModuleName::ModuleName(std::string folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {}

std::optional<ModuleName> ModuleName::fromWindowsName(LPCWSTR name) {
    std::optional<std::string> path = toUtf8(name);
    if (!path) {
        return std::nullopt;
    }
    std::replace(path->begin(), path->end(), '\\', '/');
    const std::size_t slash = path->rfind('/');
    const std::size_t fileStart = slash == std::string::npos ? 0 : slash + 1;
    if (fileStart == path->size()) {
        return std::nullopt;
    }
    return ModuleName(path->substr(0, fileStart), linuxFileName(path->substr(fileStart)));
}

std::string ModuleName::linuxFileName(const std::string& windowsFileName) {
    const std::string dll = ".dll";
    if (endsWithNoCase(windowsFileName, dll)) {
        return "lib" + windowsFileName.substr(0, windowsFileName.size() - dll.size()) + ".so";
    }
    if (windowsFileName.find('.') == std::string::npos) {
        return "lib" + windowsFileName + ".so";
    }
    return windowsFileName;
}
