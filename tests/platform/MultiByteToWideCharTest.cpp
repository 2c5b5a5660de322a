/*
 * Checks MultiByteToWideChar against a table of texts and against output buffers that are too
 * small or unusable. A table row gives the input with either the UTF-16 text or the last error it
 * must lead to, and one loop runs the rows. A row that succeeds is converted twice, once into a
 * buffer and once as a size query, and both calls must agree on the count. The tests that look for
 * stray writes fill the buffer with '#' beforehand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "windows.h"

namespace {

// With this flag an invalid byte fails the whole call. The lenient row passes 0 instead and gets
// U+FFFD in place of the invalid part.
constexpr DWORD strict = MB_ERR_INVALID_CHARS;
constexpr int wholeText = -1;

struct Conversion {
    const char* name;
    UINT codePage;
    DWORD flags;
    std::string bytes;
    int length;  // cbMultiByte; wholeText takes the terminator too
    // Counts UTF-16 units, not characters: the 9 bytes of the row with two, three and four byte
    // sequences give 1 + 1 + 2 = 4.
    int expected;
    DWORD error;  // when expected is 0
    std::u16string text;
};

// Expected texts with a NUL in them carry an explicit length, because a plain literal would stop
// at the first NUL. In the lenient row the cut sequence E2 82 is one invalid part and gives one
// U+FFFD, while ED A0 80 gives three, since A0 may not follow ED and each byte then stands alone:
// 5 + 3 = 8 units.
const Conversion conversions[] = {
    {"ASCII through its terminator", CP_UTF8, strict, "abc", wholeText, 4, 0, std::u16string(u"abc\0", 4)},
    {"a counted text has no terminator", CP_UTF8, strict, "abc", 3, 3, 0, u"abc"},
    {"a counted NUL is a character", CP_UTF8, strict, std::string("a\0b", 3), 3, 3, 0, std::u16string(u"a\0b", 3)},
    {"two, three and four bytes", CP_UTF8, strict, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 9, 4, 0,
     u"\u00E9\u20AC\U0001F600"},
    {"the highest scalar value", CP_UTF8, strict, "\xF4\x8F\xBF\xBF", 4, 2, 0, u"\U0010FFFF"},
    {"ANSI is UTF-8 here", CP_ACP, 0, "D:\\Programme \xC3\xA4", wholeText, 15, 0,
     std::u16string(u"D:\\Programme \u00E4\0", 15)},
    {"overlong slash", CP_UTF8, strict, "\xC0\xAF", 2, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
    {"overlong in three bytes", CP_UTF8, strict, "\xE0\x80\xAF", 3, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
    {"encoded surrogate", CP_UTF8, strict, "\xED\xA0\x80", 3, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
    {"beyond U+10FFFF", CP_UTF8, strict, "\xF4\x90\x80\x80", 4, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
    {"lone continuation byte", CP_UTF8, strict, "a\x80", 2, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
    {"cut sequence at the end", CP_UTF8, strict, "a\xE2\x82", 3, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
    {"cut sequence before the terminator", CP_UTF8, strict, "\xE2\x82", wholeText, 0,
     ERROR_NO_UNICODE_TRANSLATION, u""},
    {"byte that is never UTF-8", CP_UTF8, strict, "\xFF", 1, 0, ERROR_NO_UNICODE_TRANSLATION, u""},
    {"lenient: each invalid part is one U+FFFD", CP_UTF8, 0, "a\xFF" "b\xE2\x82" "c\xED\xA0\x80", 9, 8, 0,
     u"a\uFFFDb\uFFFDc\uFFFD\uFFFD\uFFFD"},
    {"no text", CP_UTF8, strict, "", 0, 0, ERROR_INVALID_PARAMETER, u""},
    {"negative length", CP_UTF8, strict, "abc", -2, 0, ERROR_INVALID_PARAMETER, u""},
    {"code page not installed", 1252, 0, "abc", 3, 0, ERROR_INVALID_PARAMETER, u""},
    {"flag UTF-8 does not take", CP_UTF8, 0x1, "abc", 3, 0, ERROR_INVALID_FLAGS, u""},
};

TEST(MultiByteToWideCharTest, ConvertsStrictlyAndFailsWithWindowsCodes) {
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.name);
        WCHAR buffer[32];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        // Reset for each row, so that the code of an earlier row cannot pass for this one's.
        SetLastError(ERROR_SUCCESS);
        const int result = MultiByteToWideChar(c.codePage, c.flags, c.bytes.data(), c.length, buffer, 32);
        EXPECT_EQ(result, c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(GetLastError(), c.error);
            EXPECT_EQ(buffer[0], u'#') << "nothing is written for a text that fails";
            continue;
        }
        EXPECT_EQ(std::u16string(buffer, static_cast<std::size_t>(result)), c.text);
        EXPECT_EQ(MultiByteToWideChar(c.codePage, c.flags, c.bytes.data(), c.length, nullptr, 0), c.expected)
            << "a length of 0 asks for the size";
    }
}

TEST(MultiByteToWideCharTest, ABufferTooSmallGetsNothing) {
    WCHAR buffer[4] = {u'#', u'#', u'#', u'#'};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, strict, "abcd", wholeText, buffer, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(buffer[0], u'#');
    // One character, but U+1F600 needs two units and there is room for one.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, strict, "\xF0\x9F\x98\x80", 4, buffer, 1), 0)
        << "a pair does not fit one unit";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, strict, "abc", wholeText, buffer, 4), 4) << "exactly full";
}

TEST(MultiByteToWideCharTest, BuffersThatCannotBeUsedAreRefused) {
    WCHAR buffer[4];
    struct Case {
        const char* name;
        LPCCH text;
        LPWSTR output;
        int room;
    };
    for (const Case& c : {Case{"no input", nullptr, buffer, 4}, Case{"no output with room", "abc", nullptr, 4},
                          Case{"negative room", "abc", buffer, -1}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, strict, c.text, wholeText, c.output, c.room), 0);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    }
}

}  // namespace
