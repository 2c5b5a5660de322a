#include "KOVWideBuffer.h"

KOVWideBuffer::KOVWideBuffer() : units_() {}

KOVWideBuffer::~KOVWideBuffer() { SecureZeroMemory(units_, sizeof units_); }

bool KOVWideBuffer::assignUtf8(const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return true;
    }
    // The length of -1 converts the terminator too, so it counts towards the capacity.
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text, -1, units_, capacity) > 0;
}
