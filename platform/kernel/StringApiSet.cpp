// MultiByteToWideChar of the kernel stand-in.
#include <cstdint>
#include <cstring>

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
