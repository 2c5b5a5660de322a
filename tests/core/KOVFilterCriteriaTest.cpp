#include <list>
#include <vector>

#include <gtest/gtest.h>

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
    // A pattern that would backtrack for hours gives up and matches nothing.
    {matchWild, {u"(a|aa)+*!"}, u"aa!", true},
    {matchWild, {u"(a|aa)+*!"}, u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", false},
    // The wildcard does not run across a line end.
    {matchWild, {u"a*b"}, u"a\nb", false},
    {matchWild, {u"a*"}, u"a\n", false},
    {matchWild, {u"a*"}, u"a\tb", true},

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
