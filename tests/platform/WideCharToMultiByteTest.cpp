/*
 * Runs WideCharToMultiByte over a table of conversions and compares the byte count, the bytes, the
 * error code and the report on the default character. Each row that succeeds is converted twice,
 * first into a buffer and then with a size of 0, and both calls have to give the same count. Rows
 * that fail also check that the buffer is untouched. Two further tests cover buffers that are too
 * small and an output that lies over its input.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "windows.h"

namespace {

constexpr int wholeText = -1;
// Neither TRUE nor FALSE, so a flag that the call did not write can be told from one that it did.
constexpr BOOL unset = 7;

// An expected count of 0 marks a row that fails: then error is compared and bytes is not looked
// at. Otherwise expected counts bytes, with the terminator if the length took it in.
struct Conversion {
    const char* name;
    UINT codePage;
    DWORD flags;
    std::u16string text;
    int length;  // cchWideChar; wholeText takes the terminator too
    const char* defaultChar;
    bool askUsedDefault;
    int expected;
    DWORD error;  // when expected is 0
    std::string bytes;
    BOOL usedDefault;  // when asked and expected is not 0
};

// Lengths count UTF-16 units and results count bytes: the row of two, three and four bytes has 4
// units, as the last character is a surrogate pair, and gives 2 + 3 + 4 = 9. Results with a
// terminator state their size, since a plain literal would end at the NUL. Literals are split
// before "b" because b is a hex digit and would join the escape.
const Conversion conversions[] = {
    {"ASCII through its terminator", CP_UTF8, 0, u"abc", wholeText, nullptr, false, 4, 0, std::string("abc\0", 4),
     unset},
    {"a counted text has no terminator", CP_ACP, 0, u"abc", 3, nullptr, true, 3, 0, "abc", FALSE},
    {"two, three and four bytes", CP_UTF8, WC_ERR_INVALID_CHARS, u"\u00E9\u20AC\U0001F600", 4, nullptr, false, 9, 0,
     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", unset},
    {"the ANSI code page holds every character", CP_ACP, WC_NO_BEST_FIT_CHARS, u"j\u00E4v\u00E4 \u65E5", wholeText,
     nullptr, true, 11, 0, std::string("j\xC3\xA4v\xC3\xA4 \xE6\x97\xA5\0", 11), FALSE},
    {"a lone surrogate is U+FFFD in UTF-8", CP_UTF8, 0, u"a\xD800" "b", 3, nullptr, false, 5, 0, "a\xEF\xBF\xBD" "b",
     unset},
    {"a lone surrogate refused", CP_UTF8, WC_ERR_INVALID_CHARS, u"a\xDC00", 2, nullptr, false, 0,
     ERROR_NO_UNICODE_TRANSLATION, "", unset},
    {"a lone surrogate is the default character in ANSI", CP_THREAD_ACP, WC_NO_BEST_FIT_CHARS, u"a\xDC00\xD800",
     3, nullptr, true, 3, 0, "a??", TRUE},
    {"a default character of the caller's", CP_ACP, 0, u"\xD800" "b", 2, "_", true, 2, 0, "_b", TRUE},
    {"a pair cut at the end of a counted text", CP_ACP, 0, u"\U0001F600", 1, nullptr, true, 1, 0, "?", TRUE},
    {"UTF-8 has no default character", CP_UTF8, 0, u"abc", 3, "_", false, 0, ERROR_INVALID_PARAMETER, "", unset},
    {"UTF-8 tells of no default character", CP_UTF8, 0, u"abc", 3, nullptr, true, 0, ERROR_INVALID_PARAMETER, "",
     unset},
    {"UTF-8 takes no best-fit flag", CP_UTF8, WC_NO_BEST_FIT_CHARS, u"abc", 3, nullptr, false, 0,
     ERROR_INVALID_FLAGS, "", unset},
    {"ANSI takes no invalid-characters flag", CP_ACP, WC_ERR_INVALID_CHARS, u"abc", 3, nullptr, false, 0,
     ERROR_INVALID_FLAGS, "", unset},
    {"no text", CP_UTF8, 0, u"", 0, nullptr, false, 0, ERROR_INVALID_PARAMETER, "", unset},
    {"negative length", CP_UTF8, 0, u"abc", -2, nullptr, false, 0, ERROR_INVALID_PARAMETER, "", unset},
    {"code page not installed", 1252, 0, u"abc", 3, nullptr, false, 0, ERROR_INVALID_PARAMETER, "", unset},
};

TEST(WideCharToMultiByteTest, ConvertsAndFailsWithWindowsCodes) {
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.name);
        char buffer[32];
        // The filler shows whether a failing call wrote anything.
        std::fill(std::begin(buffer), std::end(buffer), '#');
        BOOL usedDefault = unset;
        BOOL* used = c.askUsedDefault ? &usedDefault : nullptr;
        SetLastError(ERROR_SUCCESS);
        const int result = WideCharToMultiByte(c.codePage, c.flags, c.text.c_str(), c.length, buffer, 32,
                                               c.defaultChar, used);
        EXPECT_EQ(result, c.expected);
        if (c.expected == 0) {
            EXPECT_EQ(GetLastError(), c.error);
            EXPECT_EQ(buffer[0], '#') << "nothing is written for a text that fails";
            continue;
        }
        EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(result)), c.bytes);
        EXPECT_EQ(usedDefault, c.askUsedDefault ? c.usedDefault : unset);
        // Set back so that the size query has to write the flag itself.
        usedDefault = unset;
        EXPECT_EQ(WideCharToMultiByte(c.codePage, c.flags, c.text.c_str(), c.length, nullptr, 0, c.defaultChar, used),
                  c.expected)
            << "a size of 0 asks for the size";
        EXPECT_EQ(usedDefault, c.askUsedDefault ? c.usedDefault : unset) << "the size query tells it too";
    }
}

TEST(WideCharToMultiByteTest, ABufferTooSmallGetsNothing) {
    char buffer[4] = {'#', '#', '#', '#'};
    // Four characters and the terminator need 5 bytes, one more than there are.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"abcd", wholeText, buffer, 4, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(buffer[0], '#');
    // The euro sign takes 3 bytes in UTF-8 and only 2 are offered.
    EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u20AC", 1, buffer, 2, nullptr, nullptr), 0)
        << "a character does not fit in part";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"abc", wholeText, buffer, 4, nullptr, nullptr), 4) << "exactly full";
    EXPECT_EQ(std::string(buffer, 4), std::string("abc\0", 4));
}

TEST(WideCharToMultiByteTest, OutputOverTheInputIsRefused) {
    char16_t text[8] = u"abc";
    // The output covers all 16 bytes of the array, so the first bytes written would land on units
    // still to be read.
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, text, 3, reinterpret_cast<char*>(text), 16, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

}  // namespace
