#include "MessageFormatter.h"

#include <algorithm>
#include <string>

#include "LocalHeap.h"
#include "SystemMessageTable.h"

DWORD MessageFormatter::format(DWORD flags, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size) {
    return formatAs(flags, messageId, languageId, buffer, size, [](const WCHAR* text) { return std::u16string(text); });
}

DWORD MessageFormatter::formatAnsi(DWORD flags, DWORD messageId, DWORD languageId, LPSTR buffer, DWORD size) {
    return formatAs(flags, messageId, languageId, buffer, size, toAnsi);
}

template <typename Char, typename Convert>
DWORD MessageFormatter::formatAs(DWORD flags, DWORD messageId, DWORD languageId, Char* buffer, DWORD size,
                                 Convert convert) {
    const bool allocate = (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0;
    if (buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With an allocated buffer, the argument is where the buffer's address goes.
    // It is cleared first, so that a caller who frees it after a failure frees nothing.
    Char** target = reinterpret_cast<Char**>(buffer);
    if (allocate) {
        *target = nullptr;
    }
    if (!checkRequest(flags, languageId)) {
        return 0;
    }
    const WCHAR* text = findText(flags, messageId);
    if (text == nullptr) {
        return 0;
    }
    const std::basic_string<Char> converted = convert(text);
    return allocate ? allocateAndCopy(converted, target, size) : copyInto(converted, buffer, size);
}

bool MessageFormatter::checkRequest(DWORD flags, DWORD languageId) {
    if ((flags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)) != 0 ||
        (flags & FORMAT_MESSAGE_MAX_WIDTH_MASK) != 0) {
        // Only the system's own table is carried, with its line breaks as they are.
        SetLastError(ERROR_NOT_SUPPORTED);
        return false;
    }
    if ((flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    if (!isLanguageCarried(languageId)) {
        SetLastError(ERROR_RESOURCE_LANG_NOT_FOUND);
        return false;
    }
    return true;
}

bool MessageFormatter::isLanguageCarried(DWORD languageId) {
    // 0 asks for the usual search order, which ends at the English texts; the
    // neutral ids name the user's and the system's default, English here too.
    if (languageId == 0 || languageId == MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT) ||
        languageId == MAKELANGID(LANG_NEUTRAL, SUBLANG_SYS_DEFAULT)) {
        return true;
    }
    return languageId <= 0xffff && PRIMARYLANGID(languageId) == LANG_ENGLISH;
}

const WCHAR* MessageFormatter::findText(DWORD flags, DWORD messageId) {
    const WCHAR* text = SystemMessageTable::find(messageId);
    if (text == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return nullptr;
    }
    // Without FORMAT_MESSAGE_IGNORE_INSERTS Windows would read an argument
    // for each insert; none are read here, so such a call is refused.
    const bool hasInserts = std::char_traits<WCHAR>::find(text, std::char_traits<WCHAR>::length(text), u'%');
    if (hasInserts && (flags & FORMAT_MESSAGE_IGNORE_INSERTS) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return text;
}

// UTF-8, the ANSI code page of this platform.
std::string MessageFormatter::toAnsi(const WCHAR* text) {
    std::string ansi;
    for (; *text != u'\0'; ++text) {
        const unsigned unit = *text;
        if (unit < 0x80) {
            ansi += static_cast<char>(unit);
        } else if (unit < 0x800) {
            ansi += static_cast<char>(0xC0 | (unit >> 6));
            ansi += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            // The table holds no text beyond the Basic Multilingual Plane.
            ansi += static_cast<char>(0xE0 | (unit >> 12));
            ansi += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            ansi += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return ansi;
}

template <typename Char>
DWORD MessageFormatter::allocateAndCopy(const std::basic_string<Char>& text, Char** target, DWORD minimumSize) {
    const std::size_t characters = std::max<std::size_t>(minimumSize, text.size() + 1);
    auto* memory = static_cast<Char*>(LocalHeap::allocate(characters * sizeof(Char)));
    if (memory == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    std::char_traits<Char>::copy(memory, text.c_str(), text.size() + 1);
    *target = memory;
    return static_cast<DWORD>(text.size());
}

template <typename Char>
DWORD MessageFormatter::copyInto(const std::basic_string<Char>& text, Char* target, DWORD size) {
    if (text.size() + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::char_traits<Char>::copy(target, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
}
