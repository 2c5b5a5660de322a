#include "MessageFormatter.h"

#include <algorithm>
#include <string>

#include "LocalHeap.h"
#include "SystemMessageTable.h"

DWORD MessageFormatter::format(DWORD flags, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size) {
    const bool allocate = (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0;
    if (buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // With an allocated buffer, the argument is where the buffer's address goes.
    // It is cleared first, so that a caller who frees it after a failure frees nothing.
    LPWSTR* target = reinterpret_cast<LPWSTR*>(buffer);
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
    const DWORD length = static_cast<DWORD>(std::char_traits<WCHAR>::length(text));
    return allocate ? allocateAndCopy(text, length, target, size) : copyInto(text, length, buffer, size);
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

DWORD MessageFormatter::allocateAndCopy(const WCHAR* text, DWORD length, LPWSTR* target, DWORD minimumSize) {
    const std::size_t characters = std::max<std::size_t>(minimumSize, std::size_t{length} + 1);
    auto* memory = static_cast<WCHAR*>(LocalHeap::allocate(characters * sizeof(WCHAR)));
    if (memory == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    std::char_traits<WCHAR>::copy(memory, text, length);
    memory[length] = u'\0';
    *target = memory;
    return length;
}

DWORD MessageFormatter::copyInto(const WCHAR* text, DWORD length, LPWSTR target, DWORD size) {
    if (std::size_t{length} + 1 > size) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::char_traits<WCHAR>::copy(target, text, length);
    target[length] = u'\0';
    return length;
}
