/*
 * Converts library names from Windows to Linux form and Linux paths back to UTF-16 text. On the
 * way in, the name becomes UTF-8, its separators are unified, and only the part after the last one
 * is renamed; the folder is kept. The two directions treat bad input differently: a lone surrogate
 * rejects the whole name, while a bad byte in a path is replaced and decoding goes on.
 */
#include "ModuleName.h"

#include <algorithm>
#include <cctype>

namespace {

// Expects a code point up to U+10FFFF that is no surrogate. U+00E9 takes the second branch and
// gives 0xC3 0xA9.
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

// Bytes that follow a UTF-8 lead byte; -1 for a byte that leads nothing.
int continuationCount(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xe0) == 0xc0) return 1;
    if ((lead & 0xf0) == 0xe0) return 2;
    if ((lead & 0xf8) == 0xf0) return 3;
    return -1;
}

bool isHighSurrogate(char16_t c) { return c >= 0xd800 && c <= 0xdbff; }
bool isLowSurrogate(char16_t c) { return c >= 0xdc00 && c <= 0xdfff; }

// File names on Linux are bytes; UTF-8 is what the rest of the system writes.
std::optional<std::string> toUtf8(LPCWSTR text) {
    std::string out;
    for (const WCHAR* p = text; *p != u'\0'; ++p) {
        // Reading p[1] stays inside the text: *p is not the terminator, so p[1] is at worst the
        // terminator, which is no low surrogate. 0xD83D 0xDE00 gives 0x10000 + 0xF400 + 0x200 =
        // U+1F600.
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
    // The size test must come first, or the iterator would start before the text.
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
    // Covers the empty name too, where both sides are 0.
    if (fileStart == path->size()) {
        return std::nullopt;
    }
    // For "sub\kovcluster.dll" fileStart is 4, which gives the folder "sub/" and the file
    // "libkovcluster.so".
    return ModuleName(path->substr(0, fileStart), linuxFileName(path->substr(fileStart)));
}

std::u16string ModuleName::toWindowsText(const std::string& path) {
    std::u16string out;
    std::size_t i = 0;
    while (i < path.size()) {
        const auto lead = static_cast<unsigned char>(path[i]);
        const int more = continuationCount(lead);
        // The mask keeps the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for one, two or
        // three following bytes.
        char32_t c = more <= 0 ? lead : lead & (0x3f >> more);
        bool valid = more >= 0 && i + static_cast<std::size_t>(more) < path.size();
        for (int k = 1; valid && k <= more; ++k) {
            const auto next = static_cast<unsigned char>(path[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xc0) == 0x80;
            c = (c << 6) | (next & 0x3f);
        }
        if (!valid || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            out += u'\ufffd';
            // Only one byte is skipped, so the next one is tried as a lead byte. A path that ends
            // in 0xE2 0x82 gives two U+FFFD.
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xd800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xdc00 + ((c - 0x10000) & 0x3ff));
        } else {
            out += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return out;
}

std::string ModuleName::linuxFileName(const std::string& windowsFileName) {
    const std::string dll = ".dll";
    // Only the suffix is compared without case; the stem keeps its own, so "Foo.DLL" becomes
    // "libFoo.so".
    if (endsWithNoCase(windowsFileName, dll)) {
        return "lib" + windowsFileName.substr(0, windowsFileName.size() - dll.size()) + ".so";
    }
    if (windowsFileName.find('.') == std::string::npos) {
        return "lib" + windowsFileName + ".so";
    }
    return windowsFileName;
}
