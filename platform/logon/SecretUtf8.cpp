/*
 * Measures the UTF-8 length, then converts into one zero-filled buffer of that size.
 */
#include "SecretUtf8.h"

#include <string.h>
#include <unicode/ustring.h>

namespace winlogon {

SecretUtf8::SecretUtf8(LPCWSTR text) {
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    if (text != nullptr) {
        u_strToUTF8(nullptr, 0, &length, text, -1, &status);
    }
    const bool measured = status == U_BUFFER_OVERFLOW_ERROR || U_SUCCESS(status);
    size_ = measured ? static_cast<std::size_t>(length) + 1 : 1;
    bytes_.reset(new char[size_]());
    // Null, empty and malformed text all end here with a lone NUL, so text() is still a terminated
    // string; the first two count as valid.
    if (!measured || length == 0) {
        valid_ = measured;
        return;
    }
    status = U_ZERO_ERROR;
    u_strToUTF8(bytes_.get(), length + 1, &length, text, -1, &status);
    valid_ = U_SUCCESS(status);
}

SecretUtf8::~SecretUtf8() { explicit_bzero(bytes_.get(), size_); }

}  // namespace winlogon
