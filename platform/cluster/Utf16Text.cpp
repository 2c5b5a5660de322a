/*
 * Converts text between UTF-8 and UTF-16 one code point at a time and compares names by ICU case
 * folding. Reading UTF-8 is strict and throws at the first malformed sequence, while writing it
 * never refuses: a stray surrogate is replaced. The two comparison functions use the same default
 * folding, so names that compare equal also share one lookup key.
 */
#include "Utf16Text.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>

#include <stdexcept>

namespace clustersim {
namespace {

// Number of continuation bytes after a lead byte, or -1 for a byte that
// cannot start a sequence.
int continuationCount(unsigned char lead) {
    if (lead < 0x80) return 0;
    if ((lead & 0xE0) == 0xC0) return 1;
    if ((lead & 0xF0) == 0xE0) return 2;
    if ((lead & 0xF8) == 0xF0) return 3;
    return -1;
}

// Expects pos to be inside the text. It moves pos past the sequence only after every check has
// passed.
char32_t decodeAt(const std::string& text, std::size_t& pos) {
    // The smallest code point that needs each number of continuation bytes. It catches overlong
    // forms: C0 80 decodes to 0, which is below 0x80, and is refused.
    static const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
    const auto lead = static_cast<unsigned char>(text[pos]);
    const int more = continuationCount(lead);
    // The sequence takes one byte more than its continuation count, so a two-byte lead with just
    // one byte left (1 <= 1) is cut short.
    if (more < 0 || text.size() - pos <= static_cast<std::size_t>(more)) {
        throw std::invalid_argument("text is not valid UTF-8");
    }
    // The shift leaves just the payload bits of the lead: 0x1F, 0x0F or 0x07. For C3 9F the lead
    // gives 3, and the next byte makes it (3 << 6) | 0x1F = 0xDF, "ß".
    char32_t code = more == 0 ? lead : (lead & (0x3F >> more));
    for (int i = 1; i <= more; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) throw std::invalid_argument("text is not valid UTF-8");
        code = (code << 6) | (next & 0x3F);
    }
    if (code < smallest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        throw std::invalid_argument("text is not valid UTF-8");
    }
    pos += static_cast<std::size_t>(more) + 1;
    return code;
}

// Expects a code point up to 0x10FFFF that is no surrogate; toUtf8 makes sure of that. For
// example, 0x20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::u16string Utf16Text::fromUtf8(const std::string& text) {
    std::u16string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char32_t code = decodeAt(text, pos);
        if (code < 0x10000) {
            out += static_cast<char16_t>(code);
        } else {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits, 0x3D, give D83D and its lower
            // ten, 0x200, give DE00.
            out += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        }
    }
    return out;
}

std::string Utf16Text::toUtf8(const std::u16string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        const bool pair =
            code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            // Advancing i here consumes the low surrogate, which would otherwise be written again
            // as a lone one.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;  // a lone surrogate cannot be written as UTF-8
        }
        appendUtf8(out, code);
    }
    return out;
}

// A null pointer becomes an empty string.
std::u16string Utf16Text::fromApi(LPCWSTR text) { return text ? std::u16string(text) : std::u16string(); }

std::u16string Utf16Text::decimal(std::size_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// If ICU reports an error, the names must match exactly.
bool Utf16Text::equalNoCase(const std::u16string& left, const std::u16string& right) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t order = u_strCaseCompare(left.data(), static_cast<int32_t>(left.size()), right.data(),
                                           static_cast<int32_t>(right.size()), U_FOLD_CASE_DEFAULT, &status);
    return U_SUCCESS(status) ? order == 0 : left == right;
}

std::u16string Utf16Text::foldCase(const std::u16string& text) {
    // Folding may lengthen a text ("ß" is "ss"): a second pass gets the room the first reported.
    std::u16string folded(text.size(), u'\0');
    for (int pass = 0; pass < 2; ++pass) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t length = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()), text.data(),
                                             static_cast<int32_t>(text.size()), U_FOLD_CASE_DEFAULT, &status);
        // An overflow is not a failure here: for "ß" the first pass has room for 1 unit, reports
        // 2, and the second pass fills them. Other errors return the text unfolded.
        const bool fits = status != U_BUFFER_OVERFLOW_ERROR;
        if (fits && U_FAILURE(status)) return text;
        folded.resize(static_cast<std::size_t>(length));
        if (fits) return folded;
    }
    return text;
}

}  // namespace clustersim
