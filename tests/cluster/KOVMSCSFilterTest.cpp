// Sorting a criteria list into the filter's flags and slots.
#include <list>

#include <gtest/gtest.h>

#include "KOVFilterCriteriaList.h"
#include "KOVMSCSFilter.h"
#include "KOVUnicodeStringPrinter.h"

namespace {

using icu::UnicodeString;

// Checks how a criteria list is sorted into a filter: some names only raise a flag, others fill a
// slot with their values, and an unknown name goes to the unsupported slot. Each test builds its
// list with the two helpers, constructs a filter from it and reads the flags before or along with
// the slots. A slot can be read even when its flag is not set.
KOVFilterCriteria criterion(const UnicodeString& name, std::list<UnicodeString> values = {})
{
    return KOVFilterCriteria(name, u"=", values);
}

// Keeps the order of the arguments, which matters because a later criterion replaces an earlier
// one of the same name.
KOVFilterCriteriaList criteria(std::initializer_list<KOVFilterCriteria> list)
{
    KOVFilterCriteriaList result;
    for (const KOVFilterCriteria& c : list) {
        result.add(c);
    }
    return result;
}

TEST(KOVMSCSFilterTest, AnEmptyListSetsNothing)
{
    // The braces are needed: with parentheses this line would declare a function instead of an
    // object.
    const KOVMSCSFilter filter{KOVFilterCriteriaList()};
    EXPECT_FALSE(filter.topLevelResourceSpecified() || filter.resourceRequestListSpecified() ||
                 filter.allEventRelationsSpecified() || filter.relationshipFilterSpecified() ||
                 filter.fcUnsupportedSpecified());
    EXPECT_FALSE(filter.fcResourceClassSpecified() || filter.fcResourceNameSpecified() ||
                 filter.fcResourceNodeSpecified() || filter.fcResourceTypeSpecified() ||
                 filter.fcRelationTypeSpecified() || filter.fcRelationDirectionSpecified());
    // A slot that was not filled still returns a criterion, one without values, so the flag is
    // what tells whether a filter was given.
    EXPECT_TRUE(filter.getFcResourceName().getValues().empty());
}

TEST(KOVMSCSFilterTest, EachNameFillsItsOwnSlotAndTheLastOneWins)
{
    const KOVMSCSFilter filter(criteria({criterion(u"filterResourceName", {u"a"}),
                                         criterion(u"filterResourceClass", {u"MSCS.Group"}),
                                         criterion(u"filterResourceNode", {u"N1"}),
                                         criterion(u"filterResourceType", {u"typeNode"}),
                                         criterion(u"filterResourceName", {u"b"})}));
    EXPECT_TRUE(filter.fcResourceNameSpecified());
    // The name was given as "a" first and "b" last; the slot holds only "b", so values are
    // replaced and not merged.
    EXPECT_EQ(filter.getFcResourceName().getValues(), std::list<UnicodeString>{u"b"});
    EXPECT_EQ(filter.getFcResourceClass().getValues(), std::list<UnicodeString>{u"MSCS.Group"});
    EXPECT_EQ(filter.getFcResourceNode().getValues(), std::list<UnicodeString>{u"N1"});
    EXPECT_EQ(filter.getFcResourceType().getValues(), std::list<UnicodeString>{u"typeNode"});
    EXPECT_FALSE(filter.relationshipFilterSpecified());
    EXPECT_FALSE(filter.fcUnsupportedSpecified());
}

TEST(KOVMSCSFilterTest, ADirectionAloneMakesARelationshipFilterWithoutAType)
{
    const KOVMSCSFilter filter(criteria({criterion(u"filterRelationDirection", {u"filterValueDirectionForward"})}));
    EXPECT_TRUE(filter.relationshipFilterSpecified());
    EXPECT_TRUE(filter.fcRelationDirectionSpecified());
    EXPECT_FALSE(filter.fcRelationTypeSpecified());
    // The direction alone sets the relationship flag, so that flag does not promise a type. Code
    // that needs the type must ask for it separately, or it reads a criterion with an empty name.
    EXPECT_EQ(filter.getFcRelationType().getName(), u"");
}

TEST(KOVMSCSFilterTest, FlagCriteriaFillNoSlotAndNamesAreCaseSensitive)
{
    // The value "x" on a flag criterion does not matter. "FilterResourceName" differs from the
    // known name only in its capital F and so leaves the name slot empty.
    const KOVMSCSFilter filter(criteria({criterion(u"filterCriteriaTopLevelResource", {u"x"}),
                                         criterion(u"filterCriteriaResourceRequestList"),
                                         criterion(u"ALL_EVENT_RELATIONS"), criterion(u"FilterResourceName", {u"a"}),
                                         criterion(u"somethingElse", {u"z"})}));
    EXPECT_TRUE(filter.topLevelResourceSpecified());
    EXPECT_TRUE(filter.resourceRequestListSpecified());
    EXPECT_TRUE(filter.allEventRelationsSpecified());
    EXPECT_FALSE(filter.fcResourceNameSpecified());
    EXPECT_TRUE(filter.fcUnsupportedSpecified());
    EXPECT_EQ(filter.getFcUnsupported().getName(), u"somethingElse");
}

TEST(KOVMSCSFilterTest, ACopyKeepsFlagsAndSlots)
{
    KOVMSCSFilter copy;
    // Assignment here and copy construction below are separate paths; the values must survive
    // both.
    copy = KOVMSCSFilter(criteria({criterion(u"filterRelationType", {u"typeHostingNode"})}));
    const KOVMSCSFilter second(copy);
    EXPECT_TRUE(second.relationshipFilterSpecified());
    EXPECT_EQ(second.getFcRelationType().getValues(), std::list<UnicodeString>{u"typeHostingNode"});
}

}  // namespace
