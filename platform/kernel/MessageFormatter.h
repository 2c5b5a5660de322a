#ifndef KOV_PLATFORM_KERNEL_MESSAGEFORMATTER_H
#define KOV_PLATFORM_KERNEL_MESSAGEFORMATTER_H

#include "windows.h"

// FormatMessageW over the system's message table. Each step of the check
// that fails sets the Windows code for it and makes the call return 0.
class MessageFormatter {
public:
    static DWORD format(DWORD flags, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size);

private:
    static bool checkRequest(DWORD flags, DWORD languageId);
    static bool isLanguageCarried(DWORD languageId);
    static const WCHAR* findText(DWORD flags, DWORD messageId);
    static DWORD allocateAndCopy(const WCHAR* text, DWORD length, LPWSTR* target, DWORD minimumSize);
    static DWORD copyInto(const WCHAR* text, DWORD length, LPWSTR target, DWORD size);
};

#endif
