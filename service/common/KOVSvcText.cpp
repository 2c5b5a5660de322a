#include "KOVSvcText.h"

namespace {

// WideCharToMultiByte's size protocol: measured first, then written. An
// ANSI code page set to UTF-8 takes neither the best-fit flag nor a default
// character (ERROR_INVALID_FLAGS, ERROR_INVALID_PARAMETER); it holds every
// character, and a lone surrogate is refused instead.
bool toAnsi(const WCHAR* text, int length, std::string& ansi) {
    BOOL usedDefault = FALSE;
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    BOOL* used = &usedDefault;
    int size = WideCharToMultiByte(CP_ACP, flags, text, length, nullptr, 0, nullptr, used);
    if (size <= 0 && (GetLastError() == ERROR_INVALID_FLAGS || GetLastError() == ERROR_INVALID_PARAMETER)) {
        flags = WC_ERR_INVALID_CHARS;
        used = nullptr;
        size = WideCharToMultiByte(CP_ACP, flags, text, length, nullptr, 0, nullptr, used);
    }
    if (size <= 0) {
        ansi.clear();
        return false;
    }
    ansi.assign(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, flags, text, length, &ansi[0], size, nullptr, used);
    return usedDefault == FALSE;
}

}  // namespace

bool wideToAnsi(const WCHAR* text, std::size_t length, std::string& ansi) {
    if (length == 0) {
        ansi.clear();
        return true;
    }
    return toAnsi(text, static_cast<int>(length), ansi);
}

bool utf8ToAnsi(const std::string& utf8, std::string& ansi) {
    if (utf8.empty()) {
        ansi.clear();
        return true;
    }
    const int length = static_cast<int>(utf8.size());
    const bool valid = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0) > 0;
    // Invalid parts become U+FFFD, so that what is left still names the text.
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, nullptr, 0);
    std::basic_string<WCHAR> wide(static_cast<std::size_t>(size), WCHAR{0});
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), length, &wide[0], size);
    return wideToAnsi(wide.data(), wide.size(), ansi) && valid;
}
