// Texts crossing between ICU and the platform's WCHAR API, on the platform's
// own conversion (MultiByteToWideChar) as the other side.
#include <string>

#include <gtest/gtest.h>

#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"
#include "KOVWCHAR.h"

using icu::UnicodeString;

namespace {

struct CrossingCase : KOVTestCase {
    const char* utf8;
};

class WCHARCrossingTest : public ::testing::TestWithParam<CrossingCase> {};

constexpr int ROOM = 32;

TEST_P(WCHARCrossingTest, TheUnitsCrossUnchangedBothWays)
{
    const UnicodeString expected = UnicodeString::fromUTF8(GetParam().utf8);

    // The API writes into ICU's own room...
    char16_t room[ROOM] = {};
    ASSERT_GT(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, GetParam().utf8, -1, toWCHAR(room), ROOM), 0);
    EXPECT_EQ(UnicodeString(room), expected);

    // ...and ICU reads what the API wrote into a WCHAR buffer.
    WCHAR units[ROOM] = {};
    ASSERT_GT(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, GetParam().utf8, -1, units, ROOM), 0);
    EXPECT_EQ(UnicodeString(fromWCHAR(units)), expected);

    // ICU's text handed to the API reads as the API's own.
    UnicodeString terminated(expected);
    EXPECT_EQ(std::basic_string<WCHAR>(toWCHAR(terminated.getTerminatedBuffer())), std::basic_string<WCHAR>(units));
}

INSTANTIATE_TEST_SUITE_P(Texts, WCHARCrossingTest,
                         ::testing::Values(CrossingCase{{"Empty"}, ""}, CrossingCase{{"Ascii"}, "Cluster Group"},
                                           CrossingCase{{"Latin"}, "Gr\xC3\xBC\xC3\x9F" "e"},
                                           CrossingCase{{"LastBmpUnit"}, "\xEF\xBF\xBF"},
                                           CrossingCase{{"SurrogatePair"}, "node \xF0\x9F\x98\x80 1"}),
                         KOVTestCaseName());

} // namespace
