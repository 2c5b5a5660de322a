// The password's place in a Windows command line, checked against the
// system's own split of the same line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "windows.h"

#include "KOVSvcArgumentSpan.h"
#include "SystemSplit.h"

namespace {

struct QuotedLine {
    const char* name;
    std::wstring commandLine;
};

class ArgumentSpanTest : public ::testing::TestWithParam<QuotedLine> {};

// Every argument reads as the system reads it, and blanking the password's
// span leaves the other arguments as they were.
TEST_P(ArgumentSpanTest, FindsEachArgumentAsTheSystemSplitsIt) {
    const std::vector<std::wstring> split = systemSplit(GetParam().commandLine);
    ASSERT_GE(split.size(), 5u);
    for (int index = 0; index < static_cast<int>(split.size()); ++index) {
        const KOVSvcArgumentSpan<wchar_t> span = findArgumentSpan(GetParam().commandLine.c_str(), index);
        ASSERT_TRUE(span.found) << index;
        EXPECT_EQ(span.text, split[static_cast<std::size_t>(index)]) << index;
    }
    EXPECT_FALSE(findArgumentSpan(GetParam().commandLine.c_str(), static_cast<int>(split.size())).found);

    const KOVSvcArgumentSpan<wchar_t> password = findArgumentSpan(GetParam().commandLine.c_str(), 4);
    std::wstring blanked = GetParam().commandLine;
    blanked.replace(password.begin, password.end - password.begin, password.end - password.begin, L' ');
    std::vector<std::wstring> expected = split;
    expected.erase(expected.begin() + 4);
    EXPECT_EQ(systemSplit(blanked), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryQuoting, ArgumentSpanTest,
    ::testing::Values(
        QuotedLine{"Plain", L"kovsvcctl.exe kov.properties -INSTALL kovuser S3cret!"},
        QuotedLine{"QuotedProgramWithBlanks", L"\"C:\\kov svc\\kovsvcctl.exe\" kov.properties -INSTALL kovuser pw"},
        QuotedLine{"EscapedQuote", L"kovsvcctl.exe kov.properties -INSTALL kovuser pa\\\"ss"},
        QuotedLine{"QuotedBlanks", L"kovsvcctl.exe kov.properties -INSTALL kovuser \"a b\""},
        QuotedLine{"QuotedPart", L"kovsvcctl.exe kov.properties -INSTALL kovuser pre\"fix suf\"fix"},
        QuotedLine{"EvenBackslashesBeforeAQuote", L"kovsvcctl.exe kov.properties -INSTALL kovuser \"a\\\\\\\\\" b"},
        QuotedLine{"OddBackslashesBeforeAQuote", L"kovsvcctl.exe kov.properties -INSTALL kovuser a\\\\\\\"b\\\\ c"},
        QuotedLine{"BackslashesWithoutAQuote", L"kovsvcctl.exe kov.properties -INSTALL kovuser \\\\server\\pw\\"},
        QuotedLine{"DoubledQuotesInside", L"kovsvcctl.exe kov.properties -INSTALL kovuser \"a\"\"b\" c"},
        QuotedLine{"TripledQuotes", L"kovsvcctl.exe kov.properties -INSTALL kovuser \"\"\"a\"\"\" c"},
        QuotedLine{"TabsAndBlanksBetween", L"kovsvcctl.exe\t kov.properties  -INSTALL\t\tkovuser \t \"p w\"\t"},
        QuotedLine{"ThePasswordAlsoStandsEarlier", L"kovsvcctl.exe pw -INSTALL pw pw"},
        QuotedLine{"AnEmptyPassword", L"kovsvcctl.exe kov.properties -INSTALL kovuser \"\" after"},
        QuotedLine{"UnclosedQuote", L"kovsvcctl.exe kov.properties -INSTALL kovuser \"a b c"}),
    [](const ::testing::TestParamInfo<QuotedLine>& tested) { return tested.param.name; });

}  // namespace
