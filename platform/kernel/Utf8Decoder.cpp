#include "Utf8Decoder.h"

namespace {

constexpr char16_t replacement = u'\uFFFD';

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range the second byte of a sequence must lie in, which excludes overlong
// forms, surrogates and values beyond U+10FFFF; false for a byte that starts
// no sequence of 2 to 4 bytes.
bool sequenceOf(unsigned char lead, std::size_t& length, unsigned char& low, unsigned char& high) {
    low = 0x80;
    high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return false;
    }
    return true;
}

void put(char16_t unit, char16_t* output, std::size_t& units) {
    if (output != nullptr) {
        output[units] = unit;
    }
    ++units;
}

void append(char32_t value, char16_t* output, std::size_t& units) {
    if (value < 0x10000) {
        put(static_cast<char16_t>(value), output, units);
        return;
    }
    value -= 0x10000;
    put(static_cast<char16_t>(0xD800 + (value >> 10)), output, units);
    put(static_cast<char16_t>(0xDC00 + (value & 0x3FF)), output, units);
}

// Decodes the sequence at text[at]; returns the bytes it takes, with valid
// false for an invalid part (which then takes at least one byte).
std::size_t decodeOne(const unsigned char* text, std::size_t at, std::size_t length, char32_t& value, bool& valid) {
    const unsigned char lead = text[at];
    valid = true;
    if (lead < 0x80) {
        value = lead;
        return 1;
    }
    std::size_t needed = 0;
    unsigned char low = 0;
    unsigned char high = 0;
    valid = false;
    if (!sequenceOf(lead, needed, low, high)) {
        return 1;
    }
    value = lead & (0xFF >> (needed + 1));
    for (std::size_t i = 1; i < needed; ++i) {
        if (at + i >= length) {
            return i;
        }
        const unsigned char byte = text[at + i];
        const bool inRange = i == 1 ? byte >= low && byte <= high : isContinuation(byte);
        if (!inRange) {
            return i;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    valid = true;
    return needed;
}

}  // namespace

bool Utf8Decoder::decode(const unsigned char* text, std::size_t length, bool strict, char16_t* output,
                         std::size_t& units) {
    units = 0;
    std::size_t at = 0;
    while (at < length) {
        char32_t value = 0;
        bool valid = false;
        at += decodeOne(text, at, length, value, valid);
        if (valid) {
            append(value, output, units);
        } else if (strict) {
            return false;
        } else {
            put(replacement, output, units);
        }
    }
    return true;
}
