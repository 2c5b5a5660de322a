/*
 * Checks how a Windows error code becomes the message the bridge reports: the code as an unsigned
 * number, then the system's text. A parameterized test compares whole messages for known and
 * unknown codes, and a single test looks at the digits of the largest code.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "KOVNativeMessages.h"
#include "../core/KOVTestCaseName.h"
#include "../core/KOVUnicodeStringPrinter.h"

using icu::UnicodeString;

namespace {

struct ErrorText : KOVTestCase {
    DWORD code;
    const char16_t* text;
};

class KOVNativeMessagesTest : public ::testing::TestWithParam<ErrorText> {};

TEST_P(KOVNativeMessagesTest, GivesTheCodeAndTheSystemTextTrimmed)
{
    // Built by hand in the layout "Windows error code=126 Text=...", so that a change of the
    // wording shows here. The empty codepage name makes ICU read the digits as invariant
    // characters.
    const UnicodeString expected = UnicodeString(u"Windows error code=") +
                                   UnicodeString(std::to_string(GetParam().code).c_str(), "") + u" Text=" +
                                   GetParam().text;
    EXPECT_EQ(KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(GetParam().code), expected);
}

INSTANTIATE_TEST_SUITE_P(Codes, KOVNativeMessagesTest,
                         ::testing::Values(
                             ErrorText{{"Success"}, ERROR_SUCCESS, u"The operation completed successfully."},
                             ErrorText{{"ModuleNotFound"}, ERROR_MOD_NOT_FOUND,
                                       u"The specified module could not be found."},
                             // A text with an insert, which stays as the system writes it.
                             ErrorText{{"BadImage"}, ERROR_BAD_EXE_FORMAT, u"%1 is not a valid Win32 application."},
                             // No system text: the code still shows, unsigned.
                             ErrorText{{"Unknown"}, 12345, u"-"},
                             ErrorText{{"Largest"}, std::numeric_limits<DWORD>::max(), u"-"}),
                         KOVTestCaseName());

TEST(KOVNativeMessagesLargestCode, IsWrittenWithAllItsDigitsAndNoSign)
{
    const UnicodeString text =
        KOVNativeMessages::transformWinSystemErrorCodeToUnicodeString(std::numeric_limits<DWORD>::max());
    const std::string digits = std::to_string(std::numeric_limits<DWORD>::max());
    // 4294967295 has ten digits. Written as a signed 32-bit number it would be "-1", and a DWORD
    // wider than 32 bits would give more digits.
    EXPECT_EQ(digits.size(), 10u);
    EXPECT_TRUE(text.startsWith(UnicodeString(u"Windows error code=") + UnicodeString(digits.c_str(), "") +
                                u" Text="))
        << ::testing::PrintToString(text);
}

}  // namespace
