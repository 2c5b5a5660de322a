#ifndef KOV_PLATFORM_KERNEL_UTF8DECODER_H
#define KOV_PLATFORM_KERNEL_UTF8DECODER_H

#include <cstddef>

// UTF-8 to UTF-16 as Windows decodes it: only shortest forms of scalar
// values are valid. An invalid part (a maximal subpart of a sequence, as the
// Unicode standard counts them) is refused, or replaced by U+FFFD.
// Writes straight into the caller's buffer and keeps no copy, since the text
// may be a password.
class Utf8Decoder {
public:
    // The UTF-16 units of the text, written to output when it is not null
    // (it must then have room for them all); false, at the first invalid
    // part, when strict.
    static bool decode(const unsigned char* text, std::size_t length, bool strict, char16_t* output,
                       std::size_t& units);
};

#endif
