#include <cstdint>
#include <ctime>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "KOVCalendar.h"
#include "KOVCalendarEquality.h"
#include "KOVDomain.h"
#include "KOVEvent.h"
#include "KOVFixedClock.h"
#include "KOVSystemClock.h"
#include "KOVTestText.h"

using icu::UnicodeString;

namespace {

std::string gregorian(const std::string& milliseconds)
{
    return "<object class=\"java.util.GregorianCalendar\">\n<void property=\"time\">\n"
           "<object class=\"java.util.Date\">\n<long>" +
           milliseconds + "</long>\n</object>\n</void>\n</object>";
}

constexpr std::int64_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t int32Min = std::numeric_limits<std::int32_t>::min();

} // namespace

using KOVCalendarTest = KOVFixedClock;

// Milliseconds leave the 32-bit range from the 25th day of 1970 on.
TEST_F(KOVCalendarTest, WritesItsInstantInMilliseconds)
{
    const struct {
        std::int64_t now;
        std::string milliseconds;
    } cases[] = {
        {0, "0"},
        {1, "1000"},
        {2147484, "2147484000"},
        {1700000000, "1700000000000"},
        {int32Max, "2147483647000"},  // 2038-01-19 03:14:07 UTC
        {-1, "-1000"},
        {int32Min, "-2147483648000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.milliseconds);
        setNow(c.now);
        const KOVCalendar calendar;
        EXPECT_EQ(utf8(calendar.toString()), " Date in milliSeconds:" + c.milliseconds);
        EXPECT_EQ(utf8(calendar.toXML()), gregorian(c.milliseconds));
    }
}

// An instant after 2038-01-19 03:14:07 UTC must not wrap round to 1901.
TEST_F(KOVCalendarTest, InstantsAfterJanuary2038StayRight)
{
    setNow(int32Max + 1);
    EXPECT_EQ(utf8(KOVCalendar().toString()), " Date in milliSeconds:2147483648000");
    EXPECT_EQ(utf8(KOVCalendar().toXML()), gregorian("2147483648000"));
}

TEST_F(KOVCalendarTest, WithoutValueOnlyTheTextIsWritten)
{
    setNow(1);
    KOVCalendar calendar;
    // Without the flag the XML is empty, but the instant stays in the object and the text still
    // shows it.
    setNotInitialized(calendar);
    EXPECT_EQ(utf8(calendar.toXML()), "");
    EXPECT_EQ(utf8(calendar.toString()), " Date in milliSeconds:1000");
    // Copying sets the flag again, so the copy writes XML for an instant whose source writes none.
    const KOVCalendar copy(calendar);
    EXPECT_TRUE(copy.isInitialized());
    EXPECT_EQ(utf8(copy.toXML()), gregorian("1000"));
}

TEST_F(KOVCalendarTest, CalendarsCompareTheirSeconds)
{
    setNow(10);
    const KOVCalendar first;
    KOVCalendar second;
    EXPECT_TRUE(first == second);
    // The flag takes no part in the comparison: both calendars still hold second 10.
    setNotInitialized(second);
    EXPECT_TRUE(first == second);
    setNow(11);
    EXPECT_TRUE(first != KOVCalendar());
    EXPECT_TRUE(KOVCalendar().isOfType(20));
}

TEST_F(KOVCalendarTest, DomainCalendarsHoldTheConstructionTime)
{
    setNow(5);
    const KOVDomain domain;
    // Moves the time on after construction. A calendar made anew inside a getter would give 6000
    // here.
    setNow(6);
    EXPECT_EQ(utf8(domain.getAdapterStartupTime().toXML()), gregorian("5000"));
    EXPECT_EQ(utf8(domain.getPolicyInfo().getPolicyActivationTime().toXML()), gregorian("5000"));
    // The domain itself writes neither calendar.
    EXPECT_EQ(utf8(domain.toXML()),
              "<object class=\"com.norvak.kov.sdk.KOVDomain\">\n<void property=\"logAttentionRequired\">\n"
              "<boolean>false</boolean>\n</void>\n</object>");
}

TEST_F(KOVCalendarTest, DomainsDifferInTheSecondsOfACalendarNotInItsFlag)
{
    setNow(5);
    const KOVDomain domain;
    KOVDomain oneSecondLater(domain);
    setNow(6);
    oneSecondLater.setAdapterStartupTime(KOVCalendar());
    EXPECT_TRUE(domain != oneSecondLater);

    // The control for the check above: replacing the calendar by one of the same second leaves the
    // domains equal.
    setNow(5);
    KOVDomain sameSecond(domain);
    sameSecond.setAdapterStartupTime(KOVCalendar());
    EXPECT_TRUE(domain == sameSecond);
}

TEST_F(KOVCalendarTest, EventWritesItsTimeStamp)
{
    setNow(5);
    KOVEvent event(u"typeDomain", u"domainStateChanged", u"dom");
    event.setTimeStamp(KOVCalendar());
    event.setQevEventReasons({u"r"});
    // The text lists the host name and the sequence number although this test sets neither; the
    // XML below leaves both out.
    EXPECT_EQ(utf8(event.toString()),
              " EventType = typeDomain ;  EventReason = domainStateChanged ;  DomainName = dom ;  HostName =  ; "
              " SequenceNumber = -1 ;  TimeStamp =  Date in milliSeconds:5000 ; "
              " QevEventReasons = list<UnicodeString>: \n  1. r\n");
    EXPECT_EQ(utf8(event.toXML()),
              "<object class=\"com.norvak.kov.sdk.KOVEvent\">\n"
              "<void property=\"eventType\">\n<string><![CDATA[typeDomain]]></string>\n</void>\n"
              "<void property=\"eventReason\">\n<string><![CDATA[domainStateChanged]]></string>\n</void>\n"
              "<void property=\"domainName\">\n<string><![CDATA[dom]]></string>\n</void>\n"
              "<void property=\"timeStamp\">\n" +
                  gregorian("5000") +
                  "\n</void>\n"
                  "<void property=\"qevEventReasons\">\n<array class=\"java.lang.String\" length=\"1\">\n"
                  "<void index=\"0\">\n<string><![CDATA[r]]></string>\n</void>\n</array>\n</void>\n</object>");
}

// The platform's own clock, counted in 64 bits, names the same second as the
// C runtime does today (within the time the two calls take).
TEST(KOVSystemClockTest, AgreesWithTheCRuntimeToday)
{
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t now = KOVSystemClock::secondsSinceEpoch();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}
