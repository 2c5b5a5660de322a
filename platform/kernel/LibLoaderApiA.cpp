// LoadLibraryA of the kernel stand-in: the ANSI code page is UTF-8 here.
#include <string>

#include "windows.h"

#include "ModuleLoader.h"

namespace {

// Bytes that are no UTF-8 become U+FFFD, which names no file, as a name
// that the code page cannot map names none on Windows.
std::u16string widen(const char* text) {
    std::u16string out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p != 0) {
        char32_t c = *p;
        int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xe ? 2 : (c >> 3) == 0x1e ? 3 : -1;
        if (more < 0) {
            out += u'\xfffd';
            ++p;
            continue;
        }
        c = more == 0 ? c : c & (0x3fu >> more);
        ++p;
        for (; more > 0; --more, ++p) {
            if ((*p & 0xc0) != 0x80) {
                c = 0xfffd;
                break;
            }
            c = (c << 6) | (*p & 0x3fu);
        }
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xd800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xdc00 + ((c - 0x10000) & 0x3ff));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

}  // namespace

HMODULE WINAPI LoadLibraryA(LPCSTR lpLibFileName) {
    if (lpLibFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::u16string name = widen(lpLibFileName);
    return ModuleLoader::load(name.c_str());
}
