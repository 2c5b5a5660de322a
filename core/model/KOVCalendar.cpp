/*
 * Reads the clock once at construction, keeps the instant in whole seconds and multiplies by 1000
 * only when the text or the bean XML is written. Equality uses the stored seconds, so no
 * conversion enters into it.
 */
#include "KOVCalendar.h"

#include "KOVCalendarClock.h"
#include "KOVCalendarEquality.h"
#include "KOVCommonConstants.h"
#include "KOVTextWriter.h"

using icu::UnicodeString;
using KOVCommonConstants::NEWLINE;

namespace {

constexpr std::int32_t TYPE_CODE = 20;

} // namespace

// The seconds are kept in 64 bits, so that instants after January 2038 stay
// right instead of wrapping round to 1901.
KOVCalendar::KOVCalendar()
    : KOVObject(), type(TYPE_CODE), seconds(KOVCalendarClock::now())
{
}

// The base is built anew instead of copied, so a copy counts as initialized even when its source
// does not; the defaulted assignment carries the flag over.
KOVCalendar::KOVCalendar(const KOVCalendar& other) : KOVObject(), type(TYPE_CODE), seconds(other.seconds)
{
}

int KOVCalendar::getType() const
{
    return type;
}

bool KOVCalendar::isOfType(int type) const
{
    return this->type == type;
}

// Seconds times 1000 leave the 32-bit range from January 1970 on.
std::int64_t KOVCalendar::milliseconds() const
{
    // For example, 2,147,484 seconds, late in January 1970, give 2,147,484,000, just above the
    // 32-bit maximum of 2,147,483,647.
    return seconds * 1000;
}

UnicodeString KOVCalendar::toString() const
{
    return UnicodeString(u" Date in milliSeconds:") + createUnicodeStringFromLong(milliseconds());
}

UnicodeString KOVCalendar::toXML() const
{
    // toString() makes no such check and still prints the stored instant.
    if (!isInitialized()) {
        return KOVCommonConstants::EMPTY_TEXT;
    }
    return UnicodeString(u"<object class=\"java.util.GregorianCalendar\">") + NEWLINE +
           u"<void property=\"time\">" + NEWLINE + u"<object class=\"java.util.Date\">" + NEWLINE + u"<long>" +
           createUnicodeStringFromLong(milliseconds()) + u"</long>" + NEWLINE + u"</object>" + NEWLINE +
           u"</void>" + NEWLINE + u"</object>";
}

bool operator==(const KOVCalendar& lhs, const KOVCalendar& rhs)
{
    return lhs.seconds == rhs.seconds;
}

bool operator!=(const KOVCalendar& lhs, const KOVCalendar& rhs)
{
    return !(lhs == rhs);
}
