#include <iterator>
#include <list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unicode/regex.h>

#include "KOVFilterCriteria.h"
#include "KOVTestText.h"

using icu::UnicodeString;

namespace {

using Test = bool (KOVFilterCriteria::*)(const UnicodeString&) const;

struct NamedTest {
    const char* name;
    Test test;
};

const NamedTest matchWithout{"matchMultipleValuesWithoutWildcard",
                             &KOVFilterCriteria::matchMultipleValuesWithoutWildcard};
const NamedTest matchSimple{"matchMultipleValuesWithSimpleWildcard",
                            &KOVFilterCriteria::matchMultipleValuesWithSimpleWildcard};
const NamedTest matchWild{"matchMultipleValuesWithWildcard", &KOVFilterCriteria::matchMultipleValuesWithWildcard};
const NamedTest matchSingle{"matchSingleValueWithSimpleWildcard",
                            &KOVFilterCriteria::matchSingleValueWithSimpleWildcard};
const NamedTest prefixWithout{"isPrefixMultipleValuesWithoutWildcard",
                              &KOVFilterCriteria::isPrefixMultipleValuesWithoutWildcard};
const NamedTest prefixSimple{"isPrefixMultipleValuesWithSimpleWildcard",
                             &KOVFilterCriteria::isPrefixMultipleValuesWithSimpleWildcard};
const NamedTest prefixWild{"isPrefixMultipleValuesWithWildcard",
                           &KOVFilterCriteria::isPrefixMultipleValuesWithWildcard};
const NamedTest prefixSingle{"isPrefixSingleValueWithSimpleWildcard",
                             &KOVFilterCriteria::isPrefixSingleValueWithSimpleWildcard};

const NamedTest allTests[] = {matchWithout, matchSimple, matchWild,    matchSingle,
                              prefixWithout, prefixSimple, prefixWild, prefixSingle};

struct Case {
    NamedTest test;
    std::list<UnicodeString> values;
    UnicodeString text;
    bool accepted;
};

const std::vector<Case> cases = {
    // Exact comparison, case-sensitive; "*" is a plain character here.
    {matchWithout, {u"a", u"b"}, u"b", true},
    {matchWithout, {u"a"}, u"A", false},
    {matchWithout, {u"*"}, u"x", false},
    {matchWithout, {u""}, u"", true},
    {matchWithout, {u"a"}, u"", false},

    // Only the value "*" itself is a wildcard.
    {matchSimple, {u"x", u"*"}, u"anything", true},
    {matchSimple, {u"a*"}, u"ab", false},
    {matchSimple, {u"a"}, u"a", true},

    // A "*" in a value stands for any run; the whole text must match.
    {matchWild, {u"a*b"}, u"axxb", true},
    {matchWild, {u"a*b"}, u"ab", true},
    {matchWild, {u"a*b"}, u"axxbc", false},
    {matchWild, {u"a*b"}, u"xab", false},
    {matchWild, {u"A*"}, u"abc", false},
    {matchWild, {u"*b"}, u"ab", true},
    {matchWild, {u"*"}, u"", true},
    {matchWild, {u"x", u"a*"}, u"abc", true},
    // Without "*" a full stop is itself; with one it is any character.
    {matchWild, {u"a.c"}, u"abc", false},
    {matchWild, {u"a.c"}, u"a.c", true},
    {matchWild, {u"a.c*"}, u"abc", true},
    // An unbalanced parenthesis makes no pattern: nothing matches.
    {matchWild, {u"(a*"}, u"(a", false},
    {matchWild, {u"(a*"}, u"a", false},
    {matchWild, {u"(a*", u"b"}, u"b", true},
    {matchWild, {u"(a|aa)+*!"}, u"aa!", true},
    // The wildcard does not run across a line end of any kind; a line end in
    // the value itself is a plain character.
    {matchWild, {u"a*b"}, u"a\nb", false},
    {matchWild, {u"a*"}, u"a\n", false},
    {matchWild, {u"a*"}, u"a\r", false},
    {matchWild, {u"*b"}, u"\u2028b", false},
    {matchWild, {u"a*b"}, u"a\u0085b", false},
    {matchWild, {u"**"}, u"\n", false},
    {matchWild, {u"a*"}, u"a\tb", true},
    {matchWild, {u"a\n*"}, u"a\nb", true},
    {matchWild, {u"*\n*"}, u"x\ny", true},
    {matchWild, {u"*x\n*y"}, u"x\nx\ny", false},
    {matchWild, {u"*x\ny*"}, u"zx\nyz", true},
    // Parts between wildcards in order, none overlapping the ends.
    {matchWild, {u"*ab*ab*"}, u"abab", true},
    {matchWild, {u"*ab*ab*"}, u"aba", false},
    {matchWild, {u"ab*ba"}, u"aba", false},
    {matchWild, {u"*aab*"}, u"aaab", true},
    {matchWild, {u"a*a*a"}, u"aa", false},
    // Characters outside the basic plane are single characters.
    {matchWild, {u"*\U0001F600*"}, u"x\U0001F600y", true},
    {matchWild, {u"a*"}, u"a\U0001F600", true},

    // Only the first value counts.
    {matchSingle, {u"typeNode", u"*"}, u"typeResource", false},
    {matchSingle, {u"*", u"x"}, u"y", true},
    {matchSingle, {u"a", u"b"}, u"b", false},
    {matchSingle, {u"a"}, u"a", true},

    // The text is a prefix of a value.
    {prefixWithout, {u"abc"}, u"", true},
    {prefixWithout, {u"abc"}, u"ab", true},
    {prefixWithout, {u"abc"}, u"abcd", false},
    {prefixWithout, {u"abc"}, u"b", false},
    {prefixWithout, {u"x", u"abc"}, u"a", true},
    {prefixWithout, {u"*"}, u"a", false},

    {prefixSimple, {u"*"}, u"anything", true},
    {prefixSimple, {u"abc"}, u"ab", true},
    {prefixSimple, {u"abc"}, u"abd", false},
    {prefixSimple, {u"a*"}, u"ab", false},

    // Judged on the part before the first "*".
    {prefixWild, {u"ab*cd"}, u"a", true},
    {prefixWild, {u"ab*cd"}, u"ab", true},
    {prefixWild, {u"ab*cd"}, u"abzzz", true},
    {prefixWild, {u"ab*cd"}, u"ax", false},
    {prefixWild, {u"ab*cd"}, u"", true},
    {prefixWild, {u""}, u"a", false},
    {prefixWild, {u""}, u"", true},
    {prefixWild, {u"*x"}, u"zzz", true},
    {prefixWild, {u"abc"}, u"ab", true},
    {prefixWild, {u"abc"}, u"abcd", false},
    {prefixWild, {u"x", u"ab*"}, u"abc", true},

    {prefixSingle, {u"abc", u"*"}, u"x", false},
    {prefixSingle, {u"*"}, u"x", true},
    {prefixSingle, {u"abc"}, u"ab", true},
    {prefixSingle, {u"x", u"abc"}, u"ab", false},
};

std::string describe(const Case& c)
{
    std::string values;
    for (const UnicodeString& value : c.values) {
        values += "\"" + utf8(value) + "\" ";
    }
    return std::string(c.test.name) + " values { " + values + "} text \"" + utf8(c.text) + "\"";
}

} // namespace

// The operation is carried but never consulted: every case gives the same
// answer whatever it holds.
TEST(KOVFilterCriteriaTest, EachTestAcceptsWhatItsRuleSays)
{
    for (const UnicodeString operation : {u"", u"=", u"<>", u"~"}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(describe(c) + " operation \"" + utf8(operation) + "\"");
            const KOVFilterCriteria criteria(u"filterResourceName", operation, c.values);
            bool accepted = !c.accepted;
            EXPECT_NO_THROW(accepted = (criteria.*c.test.test)(c.text));
            EXPECT_EQ(accepted, c.accepted);
        }
    }
}

std::u16string repeated(char16_t c, std::size_t count)
{
    return std::u16string(count, c);
}

// A value that is literal but for its wildcards is matched directly: names of
// any length get ICU's answer, without a time limit to run into.
TEST(KOVFilterCriteriaTest, LiteralWildcardValuesMatchNamesOfAnyLength)
{
    const UnicodeString longName(UnicodeString(u"aab") + repeated(u'a', 500).c_str());
    const UnicodeString hugeName(UnicodeString(u"aab") + repeated(u'a', 1000000).c_str());
    struct {
        const char16_t* value;
        const UnicodeString& text;
        bool accepted;
    } const longCases[] = {
        {u"*a*a*b*", longName, true},
        {u"*a*a*b*", hugeName, true},
        {u"*a*a*b*b*", hugeName, false},
        {u"*a*a*b*a", hugeName, true},
        {u"*b*ab", hugeName, false},
    };
    for (const auto& c : longCases) {
        SCOPED_TRACE(utf8(c.value) + " against " + std::to_string(c.text.length()) + " characters");
        EXPECT_EQ(KOVFilterCriteria(u"n", u"=", {c.value}).matchMultipleValuesWithWildcard(c.text), c.accepted);
    }
}

// Literal values over the characters where a direct match could go wrong
// (line ends, surrogate pairs, lone surrogates in the text) give exactly the
// answer of ICU's matcher, run here without any limit.
TEST(KOVFilterCriteriaTest, LiteralWildcardValuesAnswerAsICUDoes)
{
    const std::u16string valueParts[] = {u"a", u"b", u"*", u"*", u"\n", u"\r", u"\u2028", u"\U0001F600"};
    const std::u16string textParts[] = {u"a", u"b", u"\n", u"\r", u"\u2028", u"\U0001F600", u"\xD83D", u"\xDE00"};
    std::mt19937 random(20240508);
    const auto pick = [&random](const auto& parts, std::size_t most) {
        std::u16string text;
        for (std::size_t n = std::uniform_int_distribution<std::size_t>(0, most)(random); n > 0; --n) {
            text += parts[std::uniform_int_distribution<std::size_t>(0, std::size(parts) - 1)(random)];
        }
        return UnicodeString(text.data(), static_cast<int32_t>(text.size()));
    };
    for (int round = 0; round < 20000; ++round) {
        const UnicodeString value = pick(valueParts, 4) + u"*" + pick(valueParts, 3);
        const UnicodeString text = pick(textParts, 7);
        if (value == u"*") {
            continue;  // the value that accepts every text, without a pattern
        }
        UErrorCode status = U_ZERO_ERROR;
        UnicodeString pattern(value);
        pattern.findAndReplace(u"*", u".*");
        icu::RegexMatcher matcher(pattern, text, 0, status);
        const bool expected = matcher.matches(status);
        ASSERT_TRUE(U_SUCCESS(status));
        ASSERT_EQ(KOVFilterCriteria(u"n", u"=", {value}).matchMultipleValuesWithWildcard(text), expected)
            << "value \"" << utf8(value) << "\" text \"" << utf8(text) << "\"";
    }
}

// A value with other pattern characters goes to ICU under a limit of wall-clock
// time: a long legitimate match gets its answer, one that backtracks without
// end gives up and matches nothing.
TEST(KOVFilterCriteriaTest, PatternValuesAreMatchedUnderATimeLimit)
{
    // Some six million of ICU's steps: more than the step count that a limit
    // of 500 "milliseconds" of ICU's own time limit allows.
    const UnicodeString longName(UnicodeString(u"aab") + repeated(u'a', 330).c_str());
    EXPECT_TRUE(KOVFilterCriteria(u"n", u"=", {u"*a*a*b*."}).matchMultipleValuesWithWildcard(longName));
    const UnicodeString backtracking(repeated(u'a', 60).c_str());
    EXPECT_FALSE(KOVFilterCriteria(u"n", u"=", {u"(a|aa)+*!"}).matchMultipleValuesWithWildcard(backtracking));
}

TEST(KOVFilterCriteriaTest, WithoutValuesEveryTestAcceptsEveryText)
{
    const KOVFilterCriteria criteria;
    for (const NamedTest& test : allTests) {
        for (const UnicodeString text : {u"", u"x", u"*"}) {
            SCOPED_TRACE(std::string(test.name) + " text \"" + utf8(text) + "\"");
            EXPECT_TRUE((criteria.*test.test)(text));
        }
    }
}

TEST(KOVFilterCriteriaTest, GetValuesHandsOutTheStoredList)
{
    const KOVFilterCriteria criteria(u"n", u"=", {u"a", u"b"});
    EXPECT_EQ(&criteria.getValues(), &criteria.getValues());
    EXPECT_EQ(criteria.getValues(), (std::list<UnicodeString>{u"a", u"b"}));
}
