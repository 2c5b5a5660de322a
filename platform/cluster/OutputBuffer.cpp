/*
 * Copies a finished text or byte block into a caller's buffer, or reports only the size it needs.
 * Both copies store that size before they test the fit, so a call that ends in ERROR_MORE_DATA
 * still tells the caller how much to allocate.
 */
#include "OutputBuffer.h"

#include <cstring>

#include "winerror.h"

namespace clustersim {

DWORD OutputBuffer::text(const std::u16string& value, LPWSTR buffer, LPDWORD count, bool forceMoreData) {
    if (count == nullptr || (buffer == nullptr && *count != 0)) return ERROR_INVALID_PARAMETER;
    const auto length = static_cast<DWORD>(value.size());
    // The strict comparison keeps room for the NUL: a text of 5 units needs a count of 6 or more,
    // although 5 is stored as its length.
    const bool fits = buffer != nullptr && *count > length;
    *count = length;
    if (!fits || forceMoreData) return ERROR_MORE_DATA;
    value.copy(buffer, length);
    buffer[length] = u'\0';
    return ERROR_SUCCESS;
}

DWORD OutputBuffer::bytes(const std::vector<uint8_t>& data, LPVOID buffer, DWORD size, LPDWORD returned,
                          bool forceMoreData) {
    if (buffer == nullptr && size != 0) return ERROR_INVALID_PARAMETER;
    const auto needed = static_cast<DWORD>(data.size());
    if (returned != nullptr) *returned = needed;
    if (size < needed || forceMoreData) return ERROR_MORE_DATA;
    // An empty vector may have a null data() and the buffer may be null too; memcpy must not get a
    // null pointer, even for 0 bytes.
    if (needed != 0) std::memcpy(buffer, data.data(), needed);
    return ERROR_SUCCESS;
}

// Two short buffers or a short one and a success give the worse answer; between two other errors
// the first one wins.
DWORD OutputBuffer::combine(DWORD first, DWORD second) {
    if (first == ERROR_INVALID_PARAMETER || second == ERROR_INVALID_PARAMETER) return ERROR_INVALID_PARAMETER;
    return first != ERROR_SUCCESS ? first : second;
}

}  // namespace clustersim
