// MultiByteToWideChar of the kernel stand-in.
#include <cstdint>
#include <cstring>
#include <string>

#include "Utf8Decoder.h"
#include "windows.h"

namespace {

// The ANSI code page of this platform is UTF-8.
bool isUtf8(UINT codePage) { return codePage == CP_UTF8 || codePage == CP_ACP || codePage == CP_THREAD_ACP; }

// Lets each refusal set its error and return 0 in one statement.
int fail(DWORD error) {
    SetLastError(error);
    return 0;
}

}  // namespace

int WINAPI MultiByteToWideChar(UINT CodePage, DWORD dwFlags, LPCCH lpMultiByteStr, int cbMultiByte,
                               LPWSTR lpWideCharStr, int cchWideChar) {
    // A length of -1 is the only negative one allowed and stands for a terminated text. A null
    // target is accepted only together with a size of 0, the request to measure.
    if (lpMultiByteStr == nullptr || cbMultiByte == 0 || cbMultiByte < -1 || cchWideChar < 0 ||
        (lpWideCharStr == nullptr && cchWideChar != 0) || !isUtf8(CodePage)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    if ((dwFlags & ~DWORD{MB_ERR_INVALID_CHARS}) != 0) {
        return fail(ERROR_INVALID_FLAGS);
    }
    // With -1 the terminator is part of the input, so it is converted and counted: "abc" gives 4.
    // With an explicit length no terminator is added.
    const std::size_t length =
        cbMultiByte == -1 ? std::strlen(lpMultiByteStr) + 1 : static_cast<std::size_t>(cbMultiByte);
    const auto* text = reinterpret_cast<const unsigned char*>(lpMultiByteStr);
    const bool strict = (dwFlags & MB_ERR_INVALID_CHARS) != 0;
    // Measured first, so that nothing is written for a text that is refused
    // or does not fit.
    std::size_t needed = 0;
    if (!Utf8Decoder::decode(text, length, strict, nullptr, needed)) {
        return fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    // The count is returned as an int, so a larger one could not be reported.
    if (needed > static_cast<std::size_t>(INT32_MAX)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    if (cchWideChar == 0) {
        return static_cast<int>(needed);
    }
    if (needed > static_cast<std::size_t>(cchWideChar)) {
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // Takes the same text, length and strictness as the measuring call, so the count checked
    // against the buffer still applies.
    Utf8Decoder::decode(text, length, strict, lpWideCharStr, needed);
    return static_cast<int>(needed);
}

namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// How a text that is no UTF-16 (a lone surrogate) is written: refused, as
// U+FFFD, or as the code page's default character.
struct Replacement {
    bool refuse;
    std::string bytes;
};

// The UTF-8 bytes of the text, written to output when it is not null (it
// must then have room for them all), straight into the caller's buffer, as
// the text may be a password; false at the first lone surrogate when the
// replacement refuses it.
bool encode(const char16_t* text, std::size_t length, const Replacement& replacement, char* output,
            std::size_t& bytes, bool& replaced) {
    bytes = 0;
    replaced = false;
    for (std::size_t i = 0; i < length; ++i) {
        char32_t c = text[i];
        if (isHighSurrogate(text[i]) && i + 1 < length && isLowSurrogate(text[i + 1])) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (isHighSurrogate(text[i]) || isLowSurrogate(text[i])) {
            if (replacement.refuse) {
                return false;
            }
            replaced = true;
            if (output != nullptr) {
                std::memcpy(output + bytes, replacement.bytes.data(), replacement.bytes.size());
            }
            bytes += replacement.bytes.size();
            continue;
        }
        char encoded[4];
        std::size_t size = 0;
        if (c < 0x80) {
            encoded[size++] = static_cast<char>(c);
        } else if (c < 0x800) {
            encoded[size++] = static_cast<char>(0xC0 | (c >> 6));
            encoded[size++] = static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            encoded[size++] = static_cast<char>(0xE0 | (c >> 12));
            encoded[size++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            encoded[size++] = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            encoded[size++] = static_cast<char>(0xF0 | (c >> 18));
            encoded[size++] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            encoded[size++] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            encoded[size++] = static_cast<char>(0x80 | (c & 0x3F));
        }
        if (output != nullptr) {
            std::memcpy(output + bytes, encoded, size);
        }
        bytes += size;
    }
    return true;
}

}  // namespace

int WINAPI WideCharToMultiByte(UINT CodePage, DWORD dwFlags, LPCWCH lpWideCharStr, int cchWideChar,
                               LPSTR lpMultiByteStr, int cbMultiByte, LPCCH lpDefaultChar, LPBOOL lpUsedDefaultChar) {
    if (lpWideCharStr == nullptr || cchWideChar == 0 || cchWideChar < -1 || cbMultiByte < 0 ||
        (lpMultiByteStr == nullptr && cbMultiByte != 0) || !isUtf8(CodePage) ||
        static_cast<const void*>(lpMultiByteStr) == static_cast<const void*>(lpWideCharStr)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    // UTF-8 asked for by name has no default character; the ANSI code page,
    // UTF-8 or not, has one.
    const bool named = CodePage == CP_UTF8;
    const DWORD allowedFlags = named ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    if ((dwFlags & ~allowedFlags) != 0) {
        return fail(ERROR_INVALID_FLAGS);
    }
    if (named && (lpDefaultChar != nullptr || lpUsedDefaultChar != nullptr)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    Replacement replacement{named && (dwFlags & WC_ERR_INVALID_CHARS) != 0, named ? "\xEF\xBF\xBD" : "?"};
    if (!named && lpDefaultChar != nullptr && *lpDefaultChar != '\0') {
        replacement.bytes = std::string(1, *lpDefaultChar);
    }
    std::size_t length = 0;
    if (cchWideChar == -1) {
        while (lpWideCharStr[length] != 0) {
            ++length;
        }
        ++length;
    } else {
        length = static_cast<std::size_t>(cchWideChar);
    }
    const auto* text = reinterpret_cast<const char16_t*>(lpWideCharStr);
    std::size_t needed = 0;
    bool replaced = false;
    if (!encode(text, length, replacement, nullptr, needed, replaced)) {
        return fail(ERROR_NO_UNICODE_TRANSLATION);
    }
    if (needed > static_cast<std::size_t>(INT32_MAX)) {
        return fail(ERROR_INVALID_PARAMETER);
    }
    if (cbMultiByte != 0 && needed > static_cast<std::size_t>(cbMultiByte)) {
        return fail(ERROR_INSUFFICIENT_BUFFER);
    }
    if (lpUsedDefaultChar != nullptr) {
        *lpUsedDefaultChar = replaced ? TRUE : FALSE;
    }
    if (cbMultiByte != 0) {
        encode(text, length, replacement, lpMultiByteStr, needed, replaced);
    }
    return static_cast<int>(needed);
}
