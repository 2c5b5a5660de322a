#ifndef KOV_JNIUTILS_KOVWIDEBUFFER_H
#define KOV_JNIUTILS_KOVWIDEBUFFER_H

#include "windows.h"

// A text of at most 255 UTF-16 units and its terminator, in a buffer of our
// own that may hold a password: zeroed when made, and wiped with its full
// size (in a way the compiler cannot drop) when it goes, on every path.
class KOVWideBuffer {
public:
    static constexpr int capacity = 256;

    KOVWideBuffer();
    ~KOVWideBuffer();
    KOVWideBuffer(const KOVWideBuffer&) = delete;
    KOVWideBuffer& operator=(const KOVWideBuffer&) = delete;

    WCHAR* data() { return units_; }
    const WCHAR* text() const { return units_; }

    // Converts a UTF-8 text into the buffer; null and empty leave it empty.
    // False when the text is not valid UTF-8 or does not fit.
    bool assignUtf8(const char* text);

private:
    WCHAR units_[capacity];
};

#endif
