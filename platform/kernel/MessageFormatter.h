#ifndef KOV_PLATFORM_KERNEL_MESSAGEFORMATTER_H
#define KOV_PLATFORM_KERNEL_MESSAGEFORMATTER_H

#include <string>

#include "windows.h"

// FormatMessageW and FormatMessageA over the system's message table. Each
// step of the check that fails sets the Windows code for it and makes the
// call return 0.
class MessageFormatter {
public:
    static DWORD format(DWORD flags, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size);
    // The same text in the ANSI code page (UTF-8 here); sizes count bytes.
    static DWORD formatAnsi(DWORD flags, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size);

private:
    template <typename Char, typename Convert>
    static DWORD formatAs(DWORD flags, DWORD messageId, DWORD languageId, Char* buffer, DWORD size, Convert convert);
    static bool checkRequest(DWORD flags, DWORD languageId);
    static bool isLanguageCarried(DWORD languageId);
    static const WCHAR* findText(DWORD flags, DWORD messageId);
    static std::string toAnsi(const WCHAR* text);
    template <typename Char>
    static DWORD allocateAndCopy(const std::basic_string<Char>& text, Char** target, DWORD minimumSize);
    template <typename Char>
    static DWORD copyInto(const std::basic_string<Char>& text, Char* target, DWORD size);
};

#endif
