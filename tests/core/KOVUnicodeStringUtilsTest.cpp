#include <cstdio>
#include <cwchar>
#include <functional>
#include <limits>
#include <locale>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "KOVCharacterConversionException.h"
#include "KOVNativeException.h"
#include "KOVTestCaseName.h"
#include "KOVUnicodeStringPrinter.h"
#include "KOVUnicodeStringUtils.h"

using icu::UnicodeString;
using Utils = KOVUnicodeStringUtils;

namespace {

// Valid and empty, in contrast to the bogus string below: the conversions accept this one and
// reject the other.
const UnicodeString NO_TEXT;

// wchar_t is UTF-16 where it has 16 bits (Windows): ICU carries a lone
// surrogate through it unchanged. Where it is UTF-32 (Linux), ICU refuses one.
constexpr bool WIDE_IS_UTF16 = std::numeric_limits<wchar_t>::digits <= 16;

// Bogus is ICU's state for a string without a valid value. The three writers refuse it with the
// trace "isBogus() == TRUE" instead of treating it as empty.
UnicodeString bogusString()
{
    UnicodeString bogus;
    bogus.setToBogus();
    return bogus;
}

// ---------------------------------------------------------------- numbers

// Grouping in the global locale must not reach the decimal texts.
class GroupingNumpunct : public std::numpunct<char> {
protected:
    char do_thousands_sep() const override { return '.'; }
    // The string is read as a list of group sizes, not as digits: a char of value 3 means groups
    // of three, repeated to the left. A stream using this locale would write 1234567 as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

class NumberTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The new locale takes over the facet and deletes it with the last locale that uses it, so
        // the plain new needs no delete. global() returns the locale it replaces, which is kept
        // for TearDown.
        previous = std::locale::global(std::locale(std::locale::classic(), new GroupingNumpunct));
    }
    // Without this, tests that run later in the same process would format their numbers with the
    // grouping, too.
    void TearDown() override { std::locale::global(previous); }

    std::locale previous;
};

// Compares with std::to_string, which writes integers without grouping whatever the locale, so a
// separator in the converted text shows up as a difference.
template <typename Number>
void expectDecimalLimits()
{
    // The limits need the most digits, and for signed types the smallest one also needs the sign.
    // For unsigned types min() is 0, so zero is simply checked twice.
    for (const Number number : {std::numeric_limits<Number>::min(), Number(0), Number(7),
                                std::numeric_limits<Number>::max()}) {
        EXPECT_EQ(Utils::createUnicodeStringFromNumber(number), UnicodeString(std::to_string(number).c_str(), ""))
            << typeid(Number).name() << " " << number;
    }
    // digits10 is the number of digits that always fit the type, one fewer than its largest value
    // has: with a 32-bit int it is 9, and 2147483647 has 10 digits. This confirms that the longest
    // text was really tried.
    const std::string largest = std::to_string(std::numeric_limits<Number>::max());
    EXPECT_EQ(largest.size(), static_cast<std::size_t>(std::numeric_limits<Number>::digits10 + 1));
}

TEST_F(NumberTextTest, LimitsOfEveryIntegerTypeInFullDecimal)
{
    expectDecimalLimits<int>();
    expectDecimalLimits<long>();
    expectDecimalLimits<unsigned int>();
    expectDecimalLimits<unsigned long>();
    EXPECT_EQ(Utils::createUnicodeStringFromNumber(-1), UnicodeString(u"-1"));
    // The smallest int has no positive counterpart, so a conversion that negated it before writing
    // the digits would overflow.
    EXPECT_EQ(Utils::createUnicodeStringFromNumber(std::numeric_limits<int>::min()).charAt(0), u'-');
}

struct LongCase : KOVTestCase {
    UnicodeString text;
    long expected;
};

class LongFromTextTest : public ::testing::TestWithParam<LongCase> {};

// Leading blanks, tabs and line feeds are skipped, one sign is accepted, and reading ends at the
// first character that cannot continue the number. Trailing text is no error.
TEST_P(LongFromTextTest, ReadsLeadingNumberAndIgnoresTheRest)
{
    EXPECT_EQ(Utils::createLongFromUnicodeString(GetParam().text), GetParam().expected);
}

// Writes the limits of long as text at run time, so their rows follow the width that long has on
// the platform.
UnicodeString decimal(long number)
{
    return UnicodeString(std::to_string(number).c_str(), "");
}

std::vector<LongCase> longCases()
{
    std::vector<LongCase> cases{
        LongCase{"Plain", u"42", 42},
        LongCase{"BlanksDigitsLetters", u"  42abc", 42},
        LongCase{"Negative", u"-17", -17},
        LongCase{"ExplicitPlus", u"+5", 5},
        LongCase{"TabsAndLineFeeds", u"\t\n 7", 7},
        LongCase{"LeadingZeros", u"00012", 12},
        LongCase{"StopsAtBlank", u"12 34", 12},
        LongCase{"StopsAtDecimalPoint", u"3.9", 3},
        LongCase{"Largest", decimal(std::numeric_limits<long>::max()), std::numeric_limits<long>::max()},
        LongCase{"Smallest", decimal(std::numeric_limits<long>::min()), std::numeric_limits<long>::min()}};
    // Only where long has room beyond 32 bits; on Windows it has 32.
    const long long beyondThirtyTwoBits = 4294967296LL;
    if (beyondThirtyTwoBits <= std::numeric_limits<long>::max()) {
        cases.push_back(LongCase{"BeyondThirtyTwoBits", u"4294967296", static_cast<long>(beyondThirtyTwoBits)});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Forms, LongFromTextTest, ::testing::ValuesIn(longCases()), KOVTestCaseName());

// ---------------------------------------------------------------- conversions

// A failure is expected as a KOVCharacterConversionException carrying ICU's name of the status.
const char16_t* const INVALID = u"U_INVALID_CHAR_FOUND";

// Holds one text and what the three writers make of it. A set but empty string is a successful
// result, as for a text that is just a NUL, and must not be confused with an empty optional, which
// stands for a failure.
struct WriteCase : KOVTestCase {
    UnicodeString text;
    std::optional<std::wstring> wide;     // empty: conversion fails
    std::optional<std::string> utf8;      // empty: conversion fails
    std::u16string wchar;                 // WCHAR carries every unit
};

class WriteConversionTest : public ::testing::TestWithParam<WriteCase> {};

// Callers have to name Result, since it cannot be deduced from a lambda through std::function.
// With an expected value the result is compared; without one the call must raise
// KOVCharacterConversionException with the given method name. Exceptions of other types are not
// caught here and reach GoogleTest, which fails the test.
template <typename Result>
void expectConversion(const std::function<Result()>& convert, const std::optional<Result>& expected,
                      const char* method)
{
    if (expected) {
        EXPECT_EQ(convert(), *expected);
        return;
    }
    try {
        convert();
        ADD_FAILURE() << method << " converted a text it cannot convert";
    } catch (const KOVCharacterConversionException& e) {
        EXPECT_EQ(e.getTrace(), UnicodeString(INVALID));
        EXPECT_EQ(e.getMethodName(), UnicodeString(method, ""));
    }
}

TEST_P(WriteConversionTest, WideUtf8AndWCHAR)
{
    const WriteCase& c = GetParam();
    expectConversion<std::wstring>([&] { return Utils::createWStringFromUnicodeString(c.text); }, c.wide,
                                   "createWStringFromUnicodeString");
    expectConversion<std::string>([&] { return Utils::createUTF8StringFromUnicodeString(c.text); }, c.utf8,
                                  "createUTF8StringFromUnicodeString");
    // This writer copies UTF-16 units without checking them, so it has a result even for the rows
    // with lone surrogates, where the other two fail.
    EXPECT_EQ(Utils::createWCHARStringFromUnicodeString(c.text), c.wchar);
}

TEST_P(WriteConversionTest, ConvertedTextReadsBackUnchanged)
{
    const WriteCase& c = GetParam();
    // Writers stop at the first NUL, so just the part before it can come back: in "ab\0cd" the NUL
    // is at index 2 and "ab" is expected. indexOf gives -1 when there is none, and then the whole
    // text must return.
    const int32_t nul = c.text.indexOf(char16_t(0));
    const UnicodeString upToNul = nul < 0 ? c.text : c.text.tempSubString(0, nul);
    // A failed conversion leaves nothing to read back, so such rows check the WCHAR direction
    // alone. The wide text goes through both overloads, the string and the pointer one.
    if (c.wide) {
        EXPECT_EQ(Utils::createUnicodeStringFromWString(*c.wide), upToNul);
        EXPECT_EQ(Utils::createUnicodeStringFromWString(c.wide->c_str()), upToNul);
    }
    if (c.utf8) {
        EXPECT_EQ(Utils::createUnicodeStringFromUTF8String(c.utf8->c_str()), upToNul);
    }
    EXPECT_EQ(Utils::createUnicodeStringFromWCHARString(c.wchar.c_str()), upToNul);
}

// The length is given because the constructor would otherwise stop at the first NUL and keep just
// "ab".
const UnicodeString EMBEDDED_NUL(u"ab\0cd", 5);

// The wide form of units that are no valid UTF-16: themselves where wchar_t is UTF-16, else a failure.
std::optional<std::wstring> wideWhereUtf16(const wchar_t* units)
{
    return WIDE_IS_UTF16 ? std::optional<std::wstring>(units) : std::nullopt;
}

INSTANTIATE_TEST_SUITE_P(
    Table, WriteConversionTest,
    ::testing::Values(
        WriteCase{"Empty", NO_TEXT, std::wstring(), std::string(), u""},
        WriteCase{"Ascii", u"Group 1", L"Group 1", "Group 1", u"Group 1"},
        WriteCase{"Latin1AndEuro", u"\u00e4\u00df\u20ac", L"\u00e4\u00df\u20ac", "\xc3\xa4\xc3\x9f\xe2\x82\xac",
                  u"\u00e4\u00df\u20ac"},
        WriteCase{"NonBmp", u"x\U0001F600y", L"x\U0001F600y", "x\xf0\x9f\x98\x80y", u"x\U0001F600y"},
        WriteCase{"EmbeddedNulEndsText", EMBEDDED_NUL, L"ab", "ab", u"ab"},
        WriteCase{"OnlyNul", UnicodeString(u"\0", 1), L"", "", u""},
        WriteCase{"LoneHighSurrogate", UnicodeString(u"a\xd800z"), wideWhereUtf16(L"a\xd800z"), std::nullopt,
                  u"a\xd800z"},
        WriteCase{"LoneLowSurrogate", UnicodeString(u"\xdc00"), wideWhereUtf16(L"\xdc00"), std::nullopt, u"\xdc00"},
        WriteCase{"SwappedPair", UnicodeString(u"\xde00\xd83d"), wideWhereUtf16(L"\xde00\xd83d"), std::nullopt,
                  u"\xde00\xd83d"}),
    KOVTestCaseName());

struct WideReadCase : KOVTestCase {
    std::wstring wide;
    std::optional<UnicodeString> expected;
};

class WideReadTest : public ::testing::TestWithParam<WideReadCase> {};

TEST_P(WideReadTest, FromWString)
{
    const WideReadCase& c = GetParam();
    expectConversion<UnicodeString>([&] { return Utils::createUnicodeStringFromWString(c.wide); }, c.expected,
                                    "createUnicodeStringFromWString");
}

std::vector<WideReadCase> wideReadCases()
{
    std::vector<WideReadCase> cases{
        WideReadCase{"NonBmpBecomesPair", L"\U00010348", UnicodeString(u"\xd800\xdf48")},
        WideReadCase{"EmbeddedNulEndsText", std::wstring(L"ab\0cd", 5), UnicodeString(u"ab")},
        WideReadCase{"SurrogateCodePoint", std::wstring(1, static_cast<wchar_t>(0xD800)),
                     WIDE_IS_UTF16 ? std::optional<UnicodeString>(u"\xd800") : std::nullopt}};
    // Only a UTF-32 wchar_t holds a value beyond Unicode.
    if (!WIDE_IS_UTF16) {
        cases.push_back(WideReadCase{"BeyondUnicode", std::wstring(1, static_cast<wchar_t>(0x110000)), std::nullopt});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, WideReadTest, ::testing::ValuesIn(wideReadCases()), KOVTestCaseName());

struct Utf8ReadCase : KOVTestCase {
    const char* utf8;
    std::optional<UnicodeString> expected;
};

class Utf8ReadTest : public ::testing::TestWithParam<Utf8ReadCase> {};

TEST_P(Utf8ReadTest, FromUtf8)
{
    const Utf8ReadCase& c = GetParam();
    expectConversion<UnicodeString>([&] { return Utils::createUnicodeStringFromUTF8String(c.utf8); }, c.expected,
                                    "createUnicodeStringUTF8String");
}

// The failing rows break different rules of UTF-8: a byte that never occurs, a three-byte sequence
// cut after two, "/" spelled in two bytes instead of one, the surrogate U+D800, and U+110000, just
// above the last code point. In none of them is the offending part replaced or skipped; the whole
// conversion fails.
INSTANTIATE_TEST_SUITE_P(
    Table, Utf8ReadTest,
    ::testing::Values(Utf8ReadCase{"Empty", "", NO_TEXT},
                      Utf8ReadCase{"NonBmpBecomesPair", "\xf0\x9f\x98\x80", UnicodeString(u"\xd83d\xde00")},
                      Utf8ReadCase{"InvalidByte", "a\xff", std::nullopt},
                      Utf8ReadCase{"Truncated", "\xe2\x82", std::nullopt},
                      Utf8ReadCase{"Overlong", "\xc0\xaf", std::nullopt},
                      Utf8ReadCase{"EncodedSurrogate", "\xed\xa0\x80", std::nullopt},
                      Utf8ReadCase{"BeyondUnicode", "\xf4\x90\x80\x80", std::nullopt}),
    KOVTestCaseName());

TEST(WCHARConversionTest, ReaderCarriesLoneSurrogatesAndNonBmpUnitsUnchanged)
{
    // Holds a lone high surrogate, a proper pair and a lone low one. The closing 0 ends the text
    // and is not part of it, so seven array elements give a length of 6.
    const char16_t units[] = {u'a', 0xDBFF, u'b', 0xD83D, 0xDE00, 0xDC00, 0};
    const UnicodeString text = Utils::createUnicodeStringFromWCHARString(units);
    ASSERT_EQ(text.length(), 6);
    EXPECT_EQ(text, UnicodeString(units, 6));
    EXPECT_EQ(Utils::createWCHARStringFromUnicodeString(text), std::u16string(units));
    EXPECT_TRUE(Utils::createUnicodeStringFromWCHARString(u"").isEmpty());
}

TEST(ConversionTest, ArgumentsStayUnchanged)
{
    const UnicodeString text(u"a\xd800");
    const UnicodeString before(text);
    EXPECT_THROW(Utils::createUTF8StringFromUnicodeString(text), KOVCharacterConversionException);
    if (WIDE_IS_UTF16) {
        EXPECT_EQ(Utils::createWStringFromUnicodeString(text), std::wstring(L"a\xd800"));
    } else {
        EXPECT_THROW(Utils::createWStringFromUnicodeString(text), KOVCharacterConversionException);
    }
    EXPECT_EQ(text, before);
    EXPECT_FALSE(text.isBogus());
}

// ---------------------------------------------------------------- failures

enum class Kind { Native, Conversion };

struct FailureCase : KOVTestCase {
    std::function<void()> call;
    // Native stands for an argument refused before converting, bogus or null; Conversion for
    // content that ICU cannot convert.
    Kind kind;
    const char* method;
    // Native rows expect the text of the condition that failed, Conversion rows the name of ICU's
    // status.
    const char16_t* trace;
};

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

// The checks of the conversions carry only where they failed and why.
TEST_P(FailureTest, ExceptionClassMethodTraceAndNoMessage)
{
    const FailureCase& c = GetParam();
    try {
        c.call();
        FAIL() << "no exception";
    } catch (const KOVNativeException& e) {
        // The handler also catches the derived exception, so typeid on the reference compares the
        // dynamic type; otherwise a conversion exception would pass for a plain native one.
        if (c.kind == Kind::Native) {
            EXPECT_EQ(typeid(e), typeid(KOVNativeException));
        } else {
            EXPECT_EQ(typeid(e), typeid(KOVCharacterConversionException));
        }
        EXPECT_EQ(e.getMethodName(), UnicodeString(c.method, ""));
        EXPECT_EQ(e.getTrace(), UnicodeString(c.trace));
        // Just the end of the path is compared and the line need only be positive, since the
        // directory depends on the build and the line moves with edits.
        EXPECT_TRUE(e.getFileName().endsWith(UnicodeString(u"KOVUnicodeStringUtils.cpp")))
            << ::testing::PrintToString(e.getFileName());
        EXPECT_GT(e.getLineNumber(), 0);
        EXPECT_EQ(e.getRC(), 0);
        EXPECT_TRUE(e.getKOVMessagePackage().isEmpty());
        EXPECT_TRUE(e.getKOVMessageClass().isEmpty());
        EXPECT_TRUE(e.getKOVMessageId().isEmpty());
        EXPECT_TRUE(e.getKOVMessageFillIns().empty());

        const UnicodeString label(c.kind == Kind::Native ? u"" : u"KOVCharacterConversionException - ");
        const UnicodeString expected = label + u"KOVNativeException - KOVUnicodeStringUtils::"
                                       + UnicodeString(c.method, "") + u"() / " + e.getFileName() + u":"
                                       + UnicodeString(std::to_string(e.getLineNumber()).c_str(), "")
                                       + u": trace=" + UnicodeString(c.trace) + u"/ rc=0/ message=<none>";
        EXPECT_EQ(e.toUnicodeString(), expected);
    }
}

// Lives at namespace scope because the rows' lambdas use it, one of them through c_str(), when the
// tests run and not when the table is built.
const std::wstring BAD_WIDE(1, static_cast<wchar_t>(0xD800));

std::vector<FailureCase> failureCases()
{
    std::vector<FailureCase> cases{
        FailureCase{"WideFromBogus", [] { Utils::createWStringFromUnicodeString(bogusString()); }, Kind::Native,
                    "createWStringFromUnicodeString", u"isBogus() == TRUE"},
        FailureCase{"Utf8FromBogus", [] { Utils::createUTF8StringFromUnicodeString(bogusString()); }, Kind::Native,
                    "createUTF8StringFromUnicodeString", u"isBogus() == TRUE"},
        FailureCase{"WCHARFromBogus", [] { Utils::createWCHARStringFromUnicodeString(bogusString()); }, Kind::Native,
                    "createWCHARStringFromUnicodeString", u"isBogus() == TRUE"},
        FailureCase{"NullWidePointer",
                    [] { Utils::createUnicodeStringFromWString(static_cast<const wchar_t*>(nullptr)); }, Kind::Native,
                    "createUnicodeStringFromWString", u"NULL == s"},
        FailureCase{"NullUtf8Pointer", [] { Utils::createUnicodeStringFromUTF8String(nullptr); }, Kind::Native,
                    "createUnicodeStringFromUTF8String", u"NULL == s"},
        FailureCase{"NullWCHARPointer", [] { Utils::createUnicodeStringFromWCHARString(nullptr); }, Kind::Native,
                    "createUnicodeStringFromWCHARString", u"NULL == s"},
        FailureCase{"Utf8FromLoneSurrogate", [] { Utils::createUTF8StringFromUnicodeString(u"\xdfff"); },
                    Kind::Conversion, "createUTF8StringFromUnicodeString", INVALID},
        FailureCase{"InvalidUtf8", [] { Utils::createUnicodeStringFromUTF8String("\x80"); }, Kind::Conversion,
                    "createUnicodeStringUTF8String", INVALID}};
    // The wide conversions fail on a lone surrogate only where wchar_t is UTF-32.
    if (!WIDE_IS_UTF16) {
        cases.push_back(FailureCase{"WideFromLoneSurrogate", [] { Utils::createWStringFromUnicodeString(u"\xd800"); },
                                    Kind::Conversion, "createWStringFromUnicodeString", INVALID});
        cases.push_back(FailureCase{"InvalidWString", [] { Utils::createUnicodeStringFromWString(BAD_WIDE); },
                                    Kind::Conversion, "createUnicodeStringFromWString", INVALID});
        cases.push_back(FailureCase{"InvalidWidePointer",
                                    [] { Utils::createUnicodeStringFromWString(BAD_WIDE.c_str()); }, Kind::Conversion,
                                    "createUnicodeStringFromWString", INVALID});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Table, FailureTest, ::testing::ValuesIn(failureCases()), KOVTestCaseName());

// ---------------------------------------------------------------- printing

struct PrintCase : KOVTestCase {
    UnicodeString text;
    const char* expected;
};

class PrintTest : public ::testing::TestWithParam<PrintCase> {};

// GoogleTest allows one capture of standard output at a time, so the start and the end are kept
// together here and a caller gets back just what this one print wrote.
std::string printed(const UnicodeString& text)
{
    ::testing::internal::CaptureStdout();
    Utils::printUnicodeString(text);
    return ::testing::internal::GetCapturedStdout();
}

TEST_P(PrintTest, EscapesControlAndNonAsciiUnits)
{
    EXPECT_EQ(printed(GetParam().text), GetParam().expected);
}

// The printable range ends at "}"; "~" is already escaped, and of the control characters tried
// here the line feed alone goes out raw. An escape is "&#x", four lower-case hex digits and ";".
// It is made per UTF-16 unit, so U+1F600, stored as D83D DE00, prints as two escapes.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintTest,
    ::testing::Values(PrintCase{"Empty", NO_TEXT, ""},
                      PrintCase{"PrintableAscii", u" az AZ 09 <&>\"'{|}", " az AZ 09 <&>\"'{|}"},
                      PrintCase{"TildeIsEscaped", u"~", "&#x007e;"},
                      PrintCase{"Delete", u"\x7f", "&#x007f;"},
                      PrintCase{"LineFeedStays", u"a\nb", "a\nb"},
                      PrintCase{"CarriageReturnAndTab", u"\r\t", "&#x000d;&#x0009;"},
                      PrintCase{"LastControl", u"\x1f", "&#x001f;"},
                      PrintCase{"Nul", UnicodeString(u"\0", 1), "&#x0000;"},
                      PrintCase{"NonAscii", u"\u00e4\u20ac\uffff", "&#x00e4;&#x20ac;&#xffff;"},
                      PrintCase{"SurrogateHalvesOneByOne", u"\U0001F600", "&#xd83d;&#xde00;"}),
    KOVTestCaseName());

TEST(PrintOrientationTest, LaterNarrowWritesStillAppear)
{
    ::testing::internal::CaptureStdout();
    // The first operation on a C stream fixes it as narrow or wide. Had this call written through
    // wide functions, the printf after it could fail and "after" would be missing.
    Utils::printUnicodeString(u"\u00e4x\n");
    std::printf("after\n");
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "&#x00e4;x\nafter\n");
    // A mode of 0 only asks for the orientation: positive is wide, negative narrow, zero
    // undecided.
    EXPECT_LE(std::fwide(stdout, 0), 0) << "standard output became wide-oriented";
}

} // namespace
