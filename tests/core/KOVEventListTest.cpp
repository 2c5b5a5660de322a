/*
 * Checks that the list owns the events passed to add(): it deletes them at the end of its life,
 * and deletes the new one at once if add() fails. CountedEvent adds to a shared counter that the
 * fixture resets before each test, and failNextAllocation() brings about the failure.
 */
#include <new>

#include <gtest/gtest.h>

#include "KOVEventList.h"
#include "KOVFailingAllocation.h"
#include "KOVRelationEvent.h"
#include "KOVResourceEvent.h"

namespace {

int destroyedEvents = 0;

// Counts its destruction, which the list reaches through a KOVEvent pointer.
class CountedEvent : public KOVResourceEvent {
public:
    ~CountedEvent() override
    {
        ++destroyedEvents;
    }
};

class KOVEventListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        destroyedEvents = 0;
    }
};

} // namespace

TEST_F(KOVEventListTest, DeletesEveryEventItHoldsAndSkipsNulls)
{
    {
        // The inner block ends the list's life before the final count is checked.
        KOVEventList events;
        events.add(new CountedEvent());
        // A null takes up an entry, so the size is 3 while only 2 destructions follow.
        events.add(nullptr);
        events.add(new CountedEvent());
        EXPECT_EQ(events.size(), 3u);
        EXPECT_EQ(destroyedEvents, 0);
    }
    EXPECT_EQ(destroyedEvents, 2);
}

TEST_F(KOVEventListTest, DeletesTheEventWhenItCannotAppendIt)
{
    KOVEventList events;
    events.add(new CountedEvent());
    // Created before the failure is armed, as its own allocation would otherwise use it up.
    KOVEvent* const event = new CountedEvent();
    failNextAllocation();
    EXPECT_THROW(events.add(event), std::bad_alloc);
    // The one destroyed event is the rejected one; the first is still in the list.
    EXPECT_EQ(destroyedEvents, 1);
    EXPECT_EQ(events.size(), 1u);
}

// The leak checker of the sanitizer build sees whether the carried objects,
// with their strings and lists, are released through the base pointer.
TEST_F(KOVEventListTest, ReleasesWhatTheEventsCarry)
{
    KOVEventList events;
    auto* relationEvent = new KOVRelationEvent();
    KOVPropertyList properties;
    properties.add(KOVProperty(u"a property name too long for a short string", u"and a long value as well"));
    KOVRelation relation(u"HasMember", u"typeGroupMembership",
                         KOVResourceKey(u"a domain name that needs the heap", u"n", u"r", u"c"), KOVResourceKey());
    relation.setProperties(properties);
    relationEvent->setRelation(relation);
    events.add(relationEvent);

    auto* resourceEvent = new KOVResourceEvent();
    KOVResource resource(u"d", u"n", u"a resource name that needs the heap", u"c");
    resource.setOperationalState({u"Ok", u"Degraded"});
    resourceEvent->setResource(resource);
    resourceEvent->setQevEventReasons({u"a reason text long enough to be allocated"});
    events.add(resourceEvent);
    EXPECT_EQ(events.size(), 2u);
}
