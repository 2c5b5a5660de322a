#include "ServiceName.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include "Sha256.h"

std::string ServiceName::upperCase(const std::string& name) {
    std::string upper;
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto length = static_cast<int32_t>(name.size());
    int32_t next = 0;
    while (next < length) {
        const int32_t start = next;
        UChar32 c = 0;
        U8_NEXT(bytes, next, length, c);
        if (c < 0) {
            upper.append(name, static_cast<std::size_t>(start), static_cast<std::size_t>(next - start));
            continue;
        }
        // Characters beyond the BMP are two code units, which Windows
        // leaves as they are.
        if (c <= 0xffff) {
            c = u_toupper(c);
        }
        char encoded[U8_MAX_LENGTH];
        int32_t written = 0;
        U8_APPEND_UNSAFE(encoded, written, c);
        upper.append(encoded, static_cast<std::size_t>(written));
    }
    return upper;
}

bool ServiceName::same(const std::string& left, const std::string& right) {
    return upperCase(left) == upperCase(right);
}

std::size_t ServiceName::length(const std::string& name) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(name.data());
    const auto size = static_cast<int32_t>(name.size());
    std::size_t units = 0;
    for (int32_t next = 0; next < size;) {
        UChar32 c = 0;
        U8_NEXT(bytes, next, size, c);
        units += c < 0 ? 1 : static_cast<std::size_t>(U16_LENGTH(c));
    }
    return units;
}

std::string ServiceName::folderName(const std::string& name) {
    // No upper-cased name holds a lower-case ASCII letter, so lowering the
    // ASCII letters keeps names apart that Windows keeps apart.
    std::string key = upperCase(name);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return Sha256::hex(key);
}
