#ifndef OUTPUTBUFFER_H
#define OUTPUTBUFFER_H

#include <cstdint>
#include <string>
#include <vector>

#include "windef.h"

namespace clustersim {

// The buffer protocol of the cluster API. A result that does not fit is not
// written at all; the call answers ERROR_MORE_DATA with the size it needs:
// texts in characters without the NUL, control output in bytes. A NULL
// buffer with a size of 0 is the caller's way to ask for that size.
class OutputBuffer {
public:
    // ERROR_SUCCESS, ERROR_MORE_DATA, or ERROR_INVALID_PARAMETER for a NULL
    // count or a NULL buffer with a count other than 0.
    static DWORD text(const std::u16string& value, LPWSTR buffer, LPDWORD count, bool forceMoreData);
    // ERROR_SUCCESS, ERROR_MORE_DATA, or ERROR_INVALID_PARAMETER for a NULL
    // buffer with a size other than 0. A NULL `returned` receives nothing.
    static DWORD bytes(const std::vector<uint8_t>& data, LPVOID buffer, DWORD size, LPDWORD returned,
                       bool forceMoreData);
    // The answer of a call that wrote two outputs: a refusal before a short buffer.
    static DWORD combine(DWORD first, DWORD second);
};

}  // namespace clustersim

#endif
