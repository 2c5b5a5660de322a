/*
 * Pins down how the model classes behave as values: their type codes, the initialized flag, their
 * defaults and equality. The flag is the thread through much of it: setNotInitialized clears it,
 * copying, assigning and setters treat it differently, and toXML leaves out a nested member whose
 * flag is cleared. Tests observe that through isInitialized on the object itself and through
 * writesProperty on its owner. Single objects and lists follow different copy rules, so a change
 * to either kind should be checked against both groups of tests.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "KOVCommonConstants.h"
#include "KOVDomain.h"
#include "KOVDomainEvent.h"
#include "KOVEvent.h"
#include "KOVEventList.h"
#include "KOVGroupMembershipRelation.h"
#include "KOVHostingNodeRelation.h"
#include "KOVPolicyInfo.h"
#include "KOVRelationEvent.h"
#include "KOVRelationList.h"
#include "KOVRequestEvent.h"
#include "KOVRequestList.h"
#include "KOVResource.h"
#include "KOVResourceEvent.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"
#include "KOVResourceToResourceRelation.h"
#include "KOVTest.h"
#include "KOVTestText.h"

using icu::UnicodeString;

namespace {

// Looks for the opening element in the XML text. The closing quote belongs to the pattern, so
// property does not match propertyList. The search covers the whole document at any depth, so a
// nested object that writes a member of the same name would count too.
bool writesProperty(const KOVObject& object, const char* property)
{
    return utf8(object.toXML()).find(std::string("<void property=\"") + property + "\">") != std::string::npos;
}

// Gives the same value each time, so that two results differ only by name.
KOVProperty property(const char16_t* name)
{
    return KOVProperty(name, u"value");
}

} // namespace

// Covers both fresh objects and the ways a code can change hands. Copying into the base class
// yields the code of the base, so a KOVDomainEvent with 12 becomes a KOVEvent with 9. Three
// relation subclasses share 15, so that code alone does not tell them apart, and both list classes
// report 0.
TEST(KOVTypeCodeTest, EveryClassCarriesItsCode)
{
    const struct {
        const char* what;
        // A callable instead of a finished number, so the object is built inside the loop, where
        // the trace already names the row.
        std::function<int()> type;
        int code;
    } cases[] = {
        {"resource", [] { return KOVResource().getType(); }, 1},
        {"resource key", [] { return KOVResourceKey().getType(); }, 2},
        {"test", [] { return KOVTest().getType(); }, 3},
        {"request", [] { return KOVRequest().getType(); }, 4},
        {"relation", [] { return KOVRelation().getType(); }, 5},
        {"filter criteria", [] { return KOVFilterCriteria().getType(); }, 6},
        {"property", [] { return KOVProperty().getType(); }, 7},
        {"domain", [] { return KOVDomain().getType(); }, 8},
        {"event", [] { return KOVEvent().getType(); }, 9},
        {"policy info", [] { return KOVPolicyInfo().getType(); }, 10},
        {"resource event", [] { return KOVResourceEvent().getType(); }, 11},
        {"domain event", [] { return KOVDomainEvent().getType(); }, 12},
        {"request event", [] { return KOVRequestEvent().getType(); }, 13},
        {"relation event", [] { return KOVRelationEvent().getType(); }, 14},
        {"resource to resource", [] { return KOVResourceToResourceRelation().getType(); }, 15},
        {"group membership", [] { return KOVGroupMembershipRelation().getType(); }, 15},
        {"hosting node", [] { return KOVHostingNodeRelation().getType(); }, 15},
        {"calendar", [] { return KOVCalendar().getType(); }, 20},
        // A copy of a subclass stays of its kind.
        {"copied resource event", [] { const KOVResourceEvent e; return KOVResourceEvent(e).getType(); }, 11},
        {"copied relation event", [] { const KOVRelationEvent e; return KOVRelationEvent(e).getType(); }, 14},
        {"copied hosting node", [] { const KOVHostingNodeRelation r; return KOVHostingNodeRelation(r).getType(); },
         15},
        // A copy as the base class is of the base class.
        {"event copied from a subclass", [] { const KOVDomainEvent e; return KOVEvent(e).getType(); }, 9},
        {"relation copied from a subclass",
         [] { const KOVGroupMembershipRelation r; return KOVRelation(r).getType(); }, 5},
        // Assignment carries the source's code.
        {"assigned key", [] { const KOVResourceKey source; KOVResourceKey k; k = source; return k.getType(); }, 2},
        {"list", [] { return KOVResourceList().getType(); }, 0},
        {"event list", [] { return KOVEventList().getType(); }, 0},
    };
    for (const auto& c : cases) {
        // Adds the row's name to a failure message; EXPECT_EQ then lets the remaining rows run.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.type(), c.code);
    }
}

// The comparison is exact and does not climb to base classes: a KOVResourceEvent has code 11 and
// is not of type 9, and a plain KOVRelation with 5 is not of type 15.
TEST(KOVTypeCodeTest, IsOfTypeComparesWithTheCode)
{
    EXPECT_TRUE(KOVCalendar().isOfType(20));
    EXPECT_TRUE(KOVGroupMembershipRelation().isOfType(15));
    EXPECT_TRUE(KOVHostingNodeRelation().isOfType(15));
    EXPECT_TRUE(KOVResourceToResourceRelation().isOfType(15));
    EXPECT_FALSE(KOVRelation().isOfType(15));
    EXPECT_FALSE(KOVResourceEvent().isOfType(9));
    EXPECT_TRUE(KOVResourceList().isOfType(0));
}

// A new object is itself a value while its nested members start with the flag cleared, so they are
// absent from the XML until a setter supplies them.
TEST(KOVInitializedTest, NewObjectsHoldAValueTheirNestedMembersDoNot)
{
    const KOVResource resource;
    EXPECT_TRUE(resource.isInitialized());
    for (const char* nested : {"referencedResourceKey", "properties", "requests", "preferredMember"}) {
        EXPECT_FALSE(writesProperty(resource, nested)) << nested;
    }
    EXPECT_FALSE(resource.getProperties().isInitialized());
    EXPECT_FALSE(resource.getRequests().isInitialized());

    const KOVDomain domain;
    EXPECT_FALSE(domain.getProperties().isInitialized());
    for (const char* nested : {"adapterStartupTime", "automationStartupTime", "policyInfo", "properties"}) {
        EXPECT_FALSE(writesProperty(domain, nested)) << nested;
    }
    EXPECT_FALSE(writesProperty(KOVEvent(), "timeStamp"));
    EXPECT_FALSE(writesProperty(KOVResourceEvent(), "resource"));
    EXPECT_FALSE(writesProperty(KOVTest(), "property"));
    EXPECT_FALSE(writesProperty(KOVTest(), "propertyList"));
    EXPECT_FALSE(writesProperty(KOVPolicyInfo(), "policyActivationTime"));
    EXPECT_FALSE(writesProperty(KOVRelation(), "sourceKey"));
}

// A nested object that was never set still reads as a value with empty texts. Its getter therefore
// cannot show whether it was set; only the owner's XML does. A list getter does pass the cleared
// flag on.
TEST(KOVInitializedTest, GettersOfNestedObjectsReturnValuesGettersOfListsKeepTheFlag)
{
    const KOVResource resource;
    const KOVResourceKey key = resource.getReferencedResourceKey();
    EXPECT_TRUE(key.isInitialized());
    // Equality ignores the flag, so this checks just the four empty texts.
    EXPECT_EQ(key, KOVResourceKey(u"", u"", u"", u""));
    EXPECT_FALSE(writesProperty(resource, "referencedResourceKey"));

    const KOVDomain domain;
    EXPECT_TRUE(domain.getAdapterStartupTime().isInitialized());
    EXPECT_TRUE(domain.getPolicyInfo().isInitialized());
    EXPECT_FALSE(domain.getProperties().isInitialized());
    EXPECT_TRUE(KOVResourceEvent().getResource().isInitialized());
}

// Construction and assignment are not interchangeable here. From a source whose flag is false, the
// copy constructor makes an object with true, whereas assignment brings the false along. Replacing
// one form by the other can thus change what is written.
TEST(KOVInitializedTest, CopyingMakesAValueAssigningCarriesTheFlag)
{
    KOVResource cleared(u"d", u"n", u"r", u"c");
    setNotInitialized(cleared);
    EXPECT_FALSE(cleared.isInitialized());

    const KOVResource copy(cleared);
    EXPECT_TRUE(copy.isInitialized());
    KOVResource assigned;
    assigned = cleared;
    EXPECT_FALSE(assigned.isInitialized());
    // The flag takes no part in equality.
    EXPECT_EQ(copy, cleared);
    EXPECT_EQ(assigned, cleared);

    // Only the copy itself is made a value; its nested members keep their flags.
    KOVResource withKey;
    // Sets one nested key and leaves the rest unset, so the copy must show one member as written
    // and others still as absent.
    withKey.setPreferredMember(KOVResourceKey(u"d", u"n", u"m", u"c"));
    const KOVResource copyWithKey(withKey);
    EXPECT_TRUE(writesProperty(copyWithKey, "preferredMember"));
    EXPECT_FALSE(writesProperty(copyWithKey, "referencedResourceKey"));
    EXPECT_FALSE(writesProperty(copyWithKey, "properties"));
}

// Moving has to follow the copy constructor: same contents, same type code and the flag set to
// true, even though the source was cleared first.
TEST(KOVInitializedTest, AMovedResourceIsTheSameValueAsACopy)
{
    KOVResource source(u"d", u"n", u"moved", u"c");
    source.setObservedState(u"Online");
    KOVPropertyList properties;
    properties.add(KOVProperty(u"p", u"v"));
    source.setProperties(properties);
    setNotInitialized(source);
    // Must be taken before the move, because the source's contents cannot be relied on afterwards.
    const KOVResource copy(source);

    const KOVResource moved(std::move(source));
    EXPECT_EQ(moved, copy);
    EXPECT_TRUE(moved.isInitialized());
    EXPECT_TRUE(moved.isOfType(copy.getType()));

    KOVResource assigned;
    // The temporary makes this an assignment from an rvalue, while copy stays intact for the
    // comparison.
    assigned = KOVResource(copy);
    EXPECT_EQ(assigned, copy);
}

// A setter stores the flag along with the contents. An empty list that is a value gets written,
// and passing a cleared list later makes the member disappear from the XML again.
TEST(KOVInitializedTest, SettersTakeTheArgumentsFlag)
{
    KOVResource resource;
    resource.setProperties(KOVPropertyList());
    EXPECT_TRUE(writesProperty(resource, "properties"));
    EXPECT_TRUE(resource.getProperties().isInitialized());

    KOVPropertyList cleared;
    setNotInitialized(cleared);
    resource.setProperties(cleared);
    EXPECT_FALSE(writesProperty(resource, "properties"));

    KOVEvent event;
    event.setTimeStamp(KOVCalendar());
    EXPECT_TRUE(writesProperty(event, "timeStamp"));
}

// Constructor arguments keep their flags, unlike the object of a plain copy. In the relation below
// the cleared source key is left out while the default target key, being a value, is written.
TEST(KOVInitializedTest, ValueConstructorsStoreNestedArgumentsWithTheirFlags)
{
    // A default-constructed list is a value, so the request now writes it.
    EXPECT_TRUE(writesProperty(KOVRequest(u"Online", u"TypeNative", KOVPropertyList()), "properties"));
    KOVPropertyList cleared;
    setNotInitialized(cleared);
    EXPECT_FALSE(writesProperty(KOVRequest(u"Online", u"TypeNative", cleared), "properties"));

    KOVResourceKey clearedKey(u"d", u"n", u"r", u"c");
    setNotInitialized(clearedKey);
    const KOVRelation relation(u"HasMember", u"typeGroupMembership", clearedKey, KOVResourceKey());
    EXPECT_FALSE(writesProperty(relation, "sourceKey"));
    EXPECT_TRUE(writesProperty(relation, "targetKey"));
}

// A default of -1 marks the numbers that were not set, so tests that want to see a number
// transferred should pick another one.
TEST(KOVInitializedTest, DefaultsOfTheRecords)
{
    const KOVTest test;
    EXPECT_EQ(test.getTestint(), -1);
    EXPECT_FALSE(test.getTestbool());
    const KOVEvent event;
    EXPECT_EQ(event.getSequenceNumber(), -1);
    EXPECT_TRUE(event.getQevEventReasons().empty());
    const KOVResource resource;
    EXPECT_EQ(resource.getAvailabilityTarget(), -1);
    EXPECT_TRUE(resource.getOperationalState().empty());
    // The subclass does not fill in its relation type by itself; code that needs the text has to
    // set it.
    EXPECT_TRUE(KOVGroupMembershipRelation().getRelationType().isEmpty());
}

// The long form adds domain, node, resource name and class between the type and the properties.
// Only the domain is filled here, so that one field must account for the inequality.
TEST(KOVValueTest, RequestsOfTheTwoValueConstructorsDiffer)
{
    const KOVPropertyList properties;
    const KOVRequest shortForm(u"Online", u"TypeNative", properties);
    const KOVRequest longForm(u"Online", u"TypeNative", u"dom", u"", u"", u"", properties);
    EXPECT_TRUE(shortForm.getDomainName().isEmpty());
    EXPECT_NE(shortForm, longForm);
    EXPECT_EQ(longForm.getDomainName(), UnicodeString(u"dom"));
}

// The events start out equal and differ only in the resource set on one of them, so comparing just
// the shared event fields would miss it. For the relation the difference lies in the relation
// type.
TEST(KOVValueTest, SubclassesCompareTheirCarriedObject)
{
    KOVResourceEvent first;
    KOVResourceEvent second;
    EXPECT_EQ(first, second);
    second.setResource(KOVResource(u"d", u"n", u"r", u"c"));
    EXPECT_NE(first, second);

    KOVGroupMembershipRelation one;
    KOVGroupMembershipRelation other;
    other.setRelationType(u"typeGroupMembership");
    EXPECT_NE(one, other);
}

// The copy constructor of the subclass has to take the carried relation along with the fields of
// the event.
TEST(KOVValueTest, CopyOfAnEventSubclassCarriesTheObject)
{
    KOVRelationEvent event;
    event.setEventReason(KOVCommonConstants::REASON_RELATION_ADDED);
    event.setRelation(KOVRelation(u"HasMember", u"typeGroupMembership", KOVResourceKey(), KOVResourceKey()));
    const KOVRelationEvent copy(event);
    EXPECT_EQ(copy, event);
    EXPECT_EQ(copy.getRelation().getRelationName(), UnicodeString(u"HasMember"));
}

// The same two elements in another order are unequal, as are lists of 2 and 1 elements with the
// same start.
TEST(KOVListTest, EqualityComparesSizesThenElementsInOrder)
{
    KOVPropertyList ab;
    ab.add(property(u"a"));
    ab.add(property(u"b"));
    KOVPropertyList ba;
    ba.add(property(u"b"));
    ba.add(property(u"a"));
    KOVPropertyList a;
    a.add(property(u"a"));

    EXPECT_EQ(KOVPropertyList(), KOVPropertyList());
    EXPECT_NE(ab, ba);
    EXPECT_NE(ab, a);
    KOVPropertyList abAgain;
    abAgain.add(property(u"a"));
    abAgain.add(property(u"b"));
    // Clearing the flag must not affect the comparison, for lists as for single objects.
    setNotInitialized(abAgain);
    EXPECT_EQ(ab, abAgain);

    KOVPropertyList sameNameOtherValue;
    // The name matches the element of the other list, so the inequality has to come from the
    // value.
    sameNameOtherValue.add(KOVProperty(u"a", u"other"));
    EXPECT_NE(a, sameNameOtherValue);
}

// The stored element is a value although the argument was cleared, just as with copy construction.
TEST(KOVListTest, AddStoresAValueCopy)
{
    KOVResourceKey cleared(u"d", u"n", u"r", u"c");
    setNotInitialized(cleared);
    KOVResourceKeyList keys;
    keys.add(cleared);
    // Stops the test here if the list is empty, because front needs an element.
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_TRUE(keys.front().isInitialized());
    EXPECT_EQ(keys.front(), cleared);
}

// A KOVRelationList holds plain relations, so the element reports 5 instead of the 15 of the
// subclass. The relation type text survives, and it is what still identifies a group membership.
// Converting explicitly before adding gives an equal list.
TEST(KOVListTest, RelationSubclassesAreStoredAsRelations)
{
    KOVGroupMembershipRelation membership;
    membership.setRelationType(KOVCommonConstants::RELATION_TYPE_GROUP_MEMBERSHIP);
    KOVRelationList relations;
    relations.add(membership);
    EXPECT_EQ(relations.front().getType(), 5);
    EXPECT_EQ(relations.front().getRelationType(), KOVCommonConstants::RELATION_TYPE_GROUP_MEMBERSHIP);

    KOVRelationList built;
    built.add(KOVRelation(membership));
    EXPECT_EQ(relations, built);
}

// Lists differ from single objects here: the copy constructor keeps the cleared flag instead of
// making a value. The element is copied all the same.
TEST(KOVListTest, CopiesOfListsCarryTheirFlag)
{
    KOVResourceList cleared;
    cleared.add(KOVResource());
    setNotInitialized(cleared);
    const KOVResourceList copy(cleared);
    EXPECT_FALSE(copy.isInitialized());
    EXPECT_EQ(copy.size(), 1u);
}

// This list holds pointers and compares by identity. The two events are equal when dereferenced,
// yet the lists are not, because each holds its own object; a list still equals itself, and two
// empty lists are equal.
TEST(KOVListTest, EventListsAreEqualOnlyWithTheSameEvents)
{
    KOVEventList first;
    first.add(new KOVEvent(u"typeResource", u"ResAdded", u"dom"));
    KOVEventList second;
    second.add(new KOVEvent(u"typeResource", u"ResAdded", u"dom"));
    EXPECT_EQ(*first.front(), *second.front());
    EXPECT_NE(first, second);
    EXPECT_EQ(first, first);
    EXPECT_EQ(KOVEventList(), KOVEventList());
}
