/*
 * Pins the exact text that toString() returns for keys, resources, requests, events, relations and
 * lists of the model. A case builds an object, turns its text into UTF-8 with utf8() and compares
 * it whole or searches it for one labelled pair. A pair is a blank, the label, " = " and the
 * value, with " ; " as separator. Unset values keep their label, so a default object shows the
 * full order of its properties. The cases do not depend on each other; what they share is the text
 * of a default event, which the event cases extend.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "KOVDomainEvent.h"
#include "KOVEventList.h"
#include "KOVFilterCriteriaList.h"
#include "KOVGroupMembershipRelation.h"
#include "KOVHostingNodeRelation.h"
#include "KOVPropertyList.h"
#include "KOVRelationEvent.h"
#include "KOVRequestEvent.h"
#include "KOVResource.h"
#include "KOVResourceEvent.h"
#include "KOVResourceKeyList.h"
#include "KOVResourceList.h"
#include "KOVResourceToResourceRelation.h"
#include "KOVTest.h"
#include "KOVTestText.h"

using icu::UnicodeString;

namespace {

// Ends with the list's "empty" and no separator, so a subclass's own pair follows it directly:
// "...: empty Resource = null ; ".
const std::string defaultEventPairs =
    " EventType =  ;  EventReason =  ;  DomainName =  ;  HostName =  ;  SequenceNumber = -1 ;  TimeStamp = null ; "
    " QevEventReasons = list<UnicodeString>: empty";

} // namespace

TEST(KOVTextFormTest, DefaultKeyShowsItsLabelsOnly)
{
    // An empty string leaves the blank after the equals sign standing, so the text of a default
    // key ends in "= ".
    EXPECT_EQ(utf8(KOVResourceKey().toString()),
              " DomainName =  ;  NodeName =  ;  ResourceName =  ;  ResourceClass = ");
    EXPECT_EQ(utf8(KOVResourceKey(u"D", u"N", u"R", u"C").toString()),
              " DomainName = D ;  NodeName = N ;  ResourceName = R ;  ResourceClass = C");
}

TEST(KOVTextFormTest, DefaultResourceShowsEveryProperty)
{
    // Unset values look different by type: a string shows nothing, the target -1, a nested object
    // null and the string list its own "empty" text.
    EXPECT_EQ(utf8(KOVResource().toString()),
              " DomainName =  ;  NodeName =  ;  ResourceName =  ;  ResourceClass =  ;  ObservedState =  ; "
              " DesiredDefaultState =  ;  DesiredState =  ;  CompoundState =  ;  Description =  ; "
              " DisplayString =  ;  ResourceType =  ;  GroupClass =  ;  Owner =  ;  InfoLink =  ; "
              " AvailabilityTarget = -1 ;  IncludedForAutomation = false ;  MergeProperties = false ; "
              " ReferencedResourceKey = null ;  OperationalState = list<UnicodeString>: empty ; "
              " Properties = null ;  Requests = null ;  PreferredMember = null");
}

TEST(KOVTextFormTest, NestedObjectsAndStringListsShowTheirOwnText)
{
    KOVResource resource;
    resource.setAvailabilityTarget(std::numeric_limits<int>::min());
    resource.setIncludedForAutomation(true);
    resource.setPreferredMember(KOVResourceKey(u"D", u"N", u"R", u"C"));
    resource.setOperationalState({u"Ok", u"Degraded"});
    // A list that is set but empty is not the same as an unset one: the pair shows
    // "KOVPropertyList: empty" where a default resource shows null.
    resource.setProperties(KOVPropertyList());
    const std::string text = utf8(resource.toString());
    EXPECT_NE(text.find(" AvailabilityTarget = " + std::to_string(std::numeric_limits<int>::min()) + " ; "),
              std::string::npos);
    EXPECT_NE(text.find(" IncludedForAutomation = true ; "), std::string::npos);
    // The list closes its last element with a line feed, so the separator of the surrounding pair
    // begins a new line.
    EXPECT_NE(text.find(" OperationalState = list<UnicodeString>: \n  1. Ok\n  2. Degraded\n ; "), std::string::npos);
    EXPECT_NE(text.find(" Properties = KOVPropertyList: empty ; "), std::string::npos);
    // Two blanks follow the equals sign because the key's own text already starts with one.
    EXPECT_NE(text.find(" PreferredMember =  DomainName = D ;  NodeName = N ;  ResourceName = R ;  ResourceClass = C"),
              std::string::npos);
}

TEST(KOVTextFormTest, LabelsCapitaliseTheBeanPropertyName)
{
    // Just the first letter is raised: userID becomes UserID, and testint becomes Testint.
    KOVRequest request;
    request.setUserID(u"op");
    EXPECT_NE(utf8(request.toString()).find(" ;  UserID = op ; "), std::string::npos);
    KOVTest test;
    EXPECT_EQ(utf8(test.toString()),
              " DomainName =  ;  NodeName =  ;  ResourceName =  ;  ResourceClass =  ;  Property = null ; "
              " PropertyList = null ;  Testint = -1 ;  Testbool = false");
}

TEST(KOVTextFormTest, EventSubclassesAppendTheirObjectAndASeparator)
{
    EXPECT_EQ(utf8(KOVEvent().toString()), defaultEventPairs);
    EXPECT_EQ(utf8(KOVResourceEvent().toString()), defaultEventPairs + " Resource = null ; ");
    EXPECT_EQ(utf8(KOVDomainEvent().toString()), defaultEventPairs + " Domain = null ; ");
    EXPECT_EQ(utf8(KOVRequestEvent().toString()), defaultEventPairs + " Request = null ; ");

    // The relation's text is nested whole, its two keys included; the closing separator is the one
    // the event appends, as after null above.
    KOVRelationEvent event;
    event.setRelation(KOVRelation(u"HasMember", u"typeGroupMembership", KOVResourceKey(), KOVResourceKey()));
    EXPECT_EQ(utf8(event.toString()),
              defaultEventPairs + " Relation =  RelationName = HasMember ;  RelationType = typeGroupMembership ; "
                                  " SourceKey =  DomainName =  ;  NodeName =  ;  ResourceName =  ;  ResourceClass =  ; "
                                  " TargetKey =  DomainName =  ;  NodeName =  ;  ResourceName =  ;  ResourceClass =  ; "
                                  " Properties = null ; ");
}

TEST(KOVTextFormTest, RelationSubclassesWriteTheRelationsText)
{
    // The plain relation built from the subclass keeps its values but writes as the base class, so
    // equal texts show that the subclass adds neither pairs nor its class name.
    KOVHostingNodeRelation hosting;
    hosting.setRelationName(u"HostedBy");
    KOVRelation plain(hosting);
    EXPECT_EQ(hosting.toString(), plain.toString());
    EXPECT_EQ(KOVGroupMembershipRelation().toString(), KOVRelation().toString());
    EXPECT_EQ(KOVResourceToResourceRelation().toString(), KOVRelation().toString());
}

TEST(KOVTextFormTest, ListsShowOneNumberedLinePerElement)
{
    // An empty list is a single line without a line feed, unlike a filled one, which ends in one.
    EXPECT_EQ(utf8(KOVResourceList().toString()), "KOVResourceList: empty");
    EXPECT_EQ(utf8(KOVEventList().toString()), "KOVEventList: empty");

    KOVPropertyList properties;
    properties.add(KOVProperty(u"a", u"1"));
    properties.add(KOVProperty(u"b", u"2"));
    EXPECT_EQ(utf8(properties.toString()),
              "KOVPropertyList: \n  1.  Name = a ;  Value = 1\n  2.  Name = b ;  Value = 2\n");

    KOVResourceKeyList keys;
    keys.add(KOVResourceKey(u"D", u"N", u"R", u"C"));
    EXPECT_EQ(utf8(keys.toString()),
              "KOVResourceKeyList: \n  1.  DomainName = D ;  NodeName = N ;  ResourceName = R ;  ResourceClass = C\n");

    // An empty element still gets its number and line, here "  2. ", so the count of values stays
    // readable.
    const KOVFilterCriteria criteria(u"filterResourceName", u"=", {u"x", u""});
    EXPECT_EQ(utf8(criteria.toString()),
              " Name = filterResourceName ;  Operation = = ;  Values = list<UnicodeString>: \n  1. x\n  2. \n");
}

TEST(KOVTextFormTest, EventListSkipsNullsAndAsksEachEventForItsOwnText)
{
    KOVEventList events;
    events.add(nullptr);
    events.add(new KOVResourceEvent());
    events.add(nullptr);
    events.add(new KOVEvent());
    EXPECT_EQ(utf8(events.toString()),
              "KOVEventList: \n  1. " + defaultEventPairs + " Resource = null ; \n  2. " + defaultEventPairs + "\n");
}

TEST(KOVTextFormTest, ValuesAreNotQuoted)
{
    // Values go in as they are, so a " ; " within a name looks just like a separator and the text
    // cannot be split back reliably.
    EXPECT_EQ(utf8(KOVProperty(u"a ; b", u"<&\"").toString()), " Name = a ; b ;  Value = <&\"");
}
